// The browser store around its storage: what reaches the page's storage and when, and what a
// damaged, foreign or refused storage costs (one log line, the defaults, nothing else).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/backend/web/logic/store_image.h"
#include "platform/backend/web/logic/web_store.h"
#include "platform/core/log.h"

namespace {

using rh::web::BrowserStorage;
using rh::web::WebStore;

// The page's storage held in a map, with two switches for the ways a browser can refuse. Several
// stores may share one instance, which is how the tests stage a second tab or a later visit.
class FakeStorage : public BrowserStorage {
public:
    Read read(const std::string& item) override {
        Read r;
        r.available = available;
        if (!available) {
            r.error = "SecurityError";
            return r;
        }
        // An absent item leaves value unset, so a first visit can be told from an item that is
        // there but unreadable.
        if (auto it = items.find(item); it != items.end()) r.value = it->second;
        return r;
    }
    // Refused attempts are counted too, and leave the old item untouched, as a full browser
    // storage would.
    bool write(const std::string& item, const std::string& value, std::string& error) override {
        ++writes;
        if (refuse) {
            error = "QuotaExceededError";
            return false;
        }
        items[item] = value;
        return true;
    }
    std::map<std::string, std::string> items;
    // Makes read fail but not write: a store that still tried to save would show up in writes.
    bool available = true;
    // Makes write fail while read keeps working, so a store can still merge with what is saved.
    bool refuse = false;
    int writes = 0;
};

// Stores from open() share one storage and one log, so a test that compares log lines exactly has
// to clear what earlier stores wrote.
class WebStoreTest : public testing::Test {
protected:
    std::unique_ptr<WebStore> open() { return WebStore::open(storage, log); }
    // Returns a reference, so tests can damage the text in place. The map's operator[] creates the
    // item when it is absent, so a call before the first save plants an empty one.
    std::string& saved() { return storage->items[std::string(rh::web::kStoreItem)]; }

    std::shared_ptr<FakeStorage> storage = std::make_shared<FakeStorage>();
    rh::Log log;
};

TEST_F(WebStoreTest, CommitWritesOnlyWhenSomethingChangedAndTheSavedFormIsPlainAscii) {
    auto store = open();
    store->commit();
    EXPECT_EQ(storage->writes, 0) << "a first visit with nothing written saves nothing";

    // The length is passed because the text holds a NUL, where the plain constructor would stop;
    // the tenth byte is the literal's own terminator. Backslash, newline, 0xFF and NUL all have to
    // be escaped for the character check below to pass.
    store->setString("name", std::string("a b\\c\n\xff\0z", 10));
    store->setFloat("savedVolume", 0.25f);
    store->setInt("unlockLevel", 3);
    store->commit();
    EXPECT_EQ(storage->writes, 1);
    for (unsigned char c : saved()) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);

    // Neither an equal value nor the deletion of a missing key counts as a change, so a game may
    // commit often without rewriting the storage.
    store->setInt("unlockLevel", 3);  // the value it already has
    store->commit();
    EXPECT_EQ(storage->writes, 1);
    store->deleteKey("absent");
    store->commit();
    EXPECT_EQ(storage->writes, 1);
    EXPECT_TRUE(log.lines().empty());
}

// Two tabs of the game over one storage: every commit merges with what the other tab saved.
TEST_F(WebStoreTest, TwoTabsMergeNewestSettingsAndNeverLowerProgress) {
    // Progress keys are set on the store object, not read from the storage, so each tab has to
    // name them before it commits.
    auto tab = [&] {
        auto store = open();
        store->setProgressKeys({"unlockLevel"});
        return store;
    };
    {
        // No commit here: the store saves when it is destroyed at the end of the block, before the
        // two tabs open.
        auto seed = tab();
        seed->setInt("unlockLevel", 2);
        seed->setFloat("savedVolume", 1.0f);
    }
    // Both tabs open on level 2 and volume 1, so whatever either learns of the other from here on
    // comes through a commit.
    auto a = tab();
    auto b = tab();

    a->setInt("unlockLevel", 3);
    a->commit();
    b->setFloat("savedVolume", 0.25f);
    b->commit();
    auto reread = [&] { return open(); };
    EXPECT_EQ(reread()->getInt("unlockLevel"), 3) << "a settings change in one tab kept the other's progress";
    EXPECT_EQ(reread()->getFloat("savedVolume"), 0.25f);
    EXPECT_EQ(b->getInt("unlockLevel"), 3) << "the committing tab reads what the other saved";

    // A stale tab finishing its frontier level writes a lower unlock: the higher one stays.
    b->setInt("unlockLevel", 2);
    // The merge takes the larger of 2 and the saved 3, and the committing tab's own copy is raised
    // to match.
    b->commit();
    EXPECT_EQ(reread()->getInt("unlockLevel"), 3);
    EXPECT_EQ(b->getInt("unlockLevel"), 3);

    // The newest setting wins, whichever tab committed last; an older write of it is not newer.
    a->setFloat("savedVolume", 0.75f);
    a->commit();
    // A different key is written so that this commit really saves; b still remembers volume 0.25
    // from its earlier commit and must not send it again.
    b->setString("Coming_From_GP", "Yes");
    b->commit();
    EXPECT_EQ(reread()->getFloat("savedVolume"), 0.75f) << "b's earlier volume went back over a's newer one";
    EXPECT_EQ(reread()->getString("Coming_From_GP"), "Yes");

    // A key deleted by one tab stays deleted; a key it never touched keeps the other's value.
    a->deleteKey("savedVolume");
    // The stored text now has a key that a has not seen, Coming_From_GP, so this commit must merge
    // rather than write out a's own copy.
    a->setInt("Selected_level", 2);
    a->commit();
    EXPECT_FALSE(reread()->hasKey("savedVolume"));
    EXPECT_EQ(reread()->getString("Coming_From_GP"), "Yes");

    // A refused save keeps this tab's writes as the newest until the storage takes them.
    storage->refuse = true;
    // While b's 5 is refused, the storage still holds a's 2. Then a saves another key, and b's
    // second commit, with nothing new written, must still deliver the 5 without undoing a's music
    // volume.
    b->setInt("Selected_level", 5);
    b->commit();
    storage->refuse = false;
    a->setFloat("savedMusicVolume", 0.5f);
    a->commit();
    b->commit();
    EXPECT_EQ(reread()->getInt("Selected_level"), 5);
    EXPECT_EQ(reread()->getFloat("savedMusicVolume"), 0.5f);

    // Clearing the store in this tab is the player's reset: progress goes with it.
    a->deleteAll();
    a->commit();
    EXPECT_FALSE(reread()->hasKey("unlockLevel"));
    EXPECT_FALSE(reread()->hasKey("savedMusicVolume"));
}

TEST_F(WebStoreTest, DamagedEntriesAloneReadAsTheirDefaults) {
    {
        // Saved by the destructor at the end of the block, giving one line per value: a type
        // letter, the key and the value.
        auto store = open();
        store->setInt("unlockLevel", 5);
        store->setInt("Selected_level", 2);
        store->setFloat("savedVolume", 0.5f);
        store->setString("Coming_From_GP", "Yes");
    }
    // Copied before anything is damaged, since the stores opened below may save over the text;
    // each case starts again from this copy.
    const std::string good = saved();
    struct Case {
        const char* name;
        std::string from, to;  // one edit of the saved text
        const char* lostKey;
    };
    // Floats are saved as the eight hex digits of their IEEE bits, so 3f000000 is 0.5 and six
    // digits are not a number to guess at.
    const Case cases[] = {
        {"int with a letter", "i unlockLevel 5", "i unlockLevel 5x", "unlockLevel"},
        {"int past the range", "i unlockLevel 5", "i unlockLevel 99999999999", "unlockLevel"},
        {"float bits cut short", "f savedVolume 3f000000", "f savedVolume 3f0000", "savedVolume"},
        {"unknown type", "i Selected_level 2", "q Selected_level 2", "Selected_level"},
        {"bad escape in a text", "s Coming_From_GP Yes", "s Coming_From_GP Y\\xzz", "Coming_From_GP"},
        {"raw byte in a text", "s Coming_From_GP Yes", "s Coming_From_GP Y\xc3\xa9s", "Coming_From_GP"},
        {"missing value field", "i Selected_level 2", "i Selected_level", "Selected_level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = good;
        auto at = damaged.find(c.from);
        // Guards the table itself: if the saved format changes, the edit would miss and the case
        // would test undamaged text.
        ASSERT_NE(at, std::string::npos);
        saved() = damaged.replace(at, c.from.size(), c.to);
        log.clear();

        auto store = open();
        EXPECT_FALSE(store->hasKey(c.lostKey));
        // The defaults differ from the saved values, so each line tells a lost entry from a kept
        // one: with unlockLevel damaged it reads 1, and Selected_level still reads 2.
        EXPECT_EQ(store->getInt("unlockLevel", 1), std::string(c.lostKey) == "unlockLevel" ? 1 : 5);
        EXPECT_EQ(store->getInt("Selected_level", 1), std::string(c.lostKey) == "Selected_level" ? 1 : 2);
        EXPECT_EQ(store->getFloat("savedVolume", 1), std::string(c.lostKey) == "savedVolume" ? 1.0f : 0.5f);
        EXPECT_EQ(store->getString("Coming_From_GP"), std::string(c.lostKey) == "Coming_From_GP" ? "" : "Yes");
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Store: 1 saved value was unreadable and read as the default"});
    }
}

TEST_F(WebStoreTest, ForeignSavedDataIsKeptAsideAndTheGameStartsWithDefaults) {
    for (const std::string& foreign : {std::string("{\"unlockLevel\":8}"), std::string(), std::string("reefhunt-store 9\ni a 1\n")}) {
        SCOPED_TRACE(foreign);
        // Drops the copy set aside by the previous pass, which could otherwise stand in for one
        // this pass failed to make.
        storage->items.clear();
        saved() = foreign;
        log.clear();
        auto store = open();
        EXPECT_FALSE(store->hasKey("unlockLevel"));
        // Kept byte for byte, so nothing is lost if the data belonged to something else or to a
        // store format this one cannot read.
        EXPECT_EQ(storage->items["reefhunt.store.bad"], foreign);
        EXPECT_EQ(log.lines(), std::vector<std::string>{
                                   "Store: the saved data is not a store of ours; kept aside as reefhunt.store.bad, "
                                   "starting with defaults"});
        // Replaced at once, so the next visit opens cleanly.
        log.clear();
        open();
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(WebStoreTest, RefusedStorageKeepsPlayingFromMemoryWithOneLinePerRunOfFailures) {
    auto store = open();
    storage->refuse = true;
    // Three failed commits in a row log one line, while the values in memory keep moving from 2 to
    // 4.
    for (int frame = 0; frame < 3; ++frame) {
        store->setInt("unlockLevel", 2 + frame);
        store->commit();
    }
    EXPECT_EQ(store->getInt("unlockLevel"), 4);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Store: the browser refused to save (QuotaExceededError); will retry"});
    EXPECT_FALSE(store->canSave()) << "the game is told so it can tell the player";

    // Room again: the next commit carries everything written meanwhile, even with nothing new.
    storage->refuse = false;
    store->commit();
    EXPECT_EQ(log.lines().back(), "Store: saving works again");
    EXPECT_TRUE(store->canSave());
    // Destroyed first, so the 4 read next comes through the storage and not from this store's
    // memory.
    store.reset();
    EXPECT_EQ(open()->getInt("unlockLevel"), 4);
}

TEST_F(WebStoreTest, StorageTheBrowserRefusesIsOneLineAndAStoreForThisPageOnly) {
    // Here even reading fails, so unlike a refused write there is no retry: the store works from
    // memory and never calls write.
    storage->available = false;
    auto store = open();
    EXPECT_FALSE(store->isPersistent());
    EXPECT_FALSE(store->canSave());
    store->setInt("unlockLevel", 2);
    store->commit();
    EXPECT_EQ(store->getInt("unlockLevel"), 2);
    EXPECT_EQ(storage->writes, 0);
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "Store: the browser keeps no saved data here (SecurityError); progress lasts until the "
                               "page closes"});
}

}  // namespace
