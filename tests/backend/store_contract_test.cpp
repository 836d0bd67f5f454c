// The behaviour every store backend shares, run against each of them. The persistent backends
// (the SQLite file, the browser's saved item) are closed and reopened between writing and the
// second round of reads, so every case also proves the value survives a restart or a reload with
// its type and bits intact.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/backend/sqlite/sqlite_store.h"
#include "platform/backend/web/logic/web_store.h"
#include "platform/core/log.h"
#include "platform/core/memory_store.h"

namespace {

// Owns a newly made folder and deletes it with its contents at the end. path() is empty when the
// folder could not be made, so it has to be checked before use.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rh-store-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the
        // real name only after it succeeds.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        // With an error_code, remove_all reports a failed deletion through ec instead of throwing
        // from the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The typed tests need the same shape from each backend: get() for the current store, reopen() to
// simulate a restart, and a log that must stay empty.
struct MemoryBackend {
    std::unique_ptr<rh::MemoryStore> store = std::make_unique<rh::MemoryStore>();
    rh::Log log;

    rh::KeyValueStore& get() { return *store; }
    void reopen() {}  // the instance is the whole store
};

// Member order matters. path is built from dir, and open() uses path and log, so store comes last.
// Destruction runs the other way round, which closes the database before its folder is deleted.
struct SqliteBackend {
    TempDir dir;
    std::string path = dir.path() + "/prefs.db";
    rh::Log log;
    std::unique_ptr<rh::SqliteStore> store = rh::SqliteStore::open(path, log);

    rh::KeyValueStore& get() { return *store; }
    // No explicit commit: closing must save, as it does when the game quits.
    void reopen() {
        // The old store has to be closed first. Assigning directly would run open() while the old
        // instance still held its unsaved writes, and the new one would load without them.
        store.reset();
        store = rh::SqliteStore::open(path, log);
    }
};

// The page's storage as a map that outlives each store, as localStorage outlives a page.
class MapStorage : public rh::web::BrowserStorage {
public:
    Read read(const std::string& item) override {
        // value is filled in only when the item exists; otherwise the Read goes back just as it
        // was constructed.
        Read r;
        if (auto it = items.find(item); it != items.end()) r.value = it->second;
        return r;
    }
    // Storage that accepts each write keeps the log empty, as TearDown demands.
    bool write(const std::string& item, const std::string& value, std::string&) override {
        items[item] = value;
        return true;
    }
    std::map<std::string, std::string> items;
};

struct WebBackend {
    // Held here as well as handed to the store, so the map is still there after store.reset().
    std::shared_ptr<MapStorage> storage = std::make_shared<MapStorage>();
    rh::Log log;
    std::unique_ptr<rh::web::WebStore> store = rh::web::WebStore::open(storage, log);

    rh::KeyValueStore& get() { return *store; }
    // A reload: the page goes, the storage stays.
    void reopen() {
        store.reset();
        store = rh::web::WebStore::open(storage, log);
    }
};

template <class Backend>
class StoreContractTest : public testing::Test {
protected:
    void SetUp() override {
        // The branch has to be if constexpr, because the other backends have no dir member and
        // would not compile. Checking isPersistent() here stops a store that fell back to memory
        // from failing later, and less clearly, after a reopen.
        if constexpr (std::is_same_v<Backend, SqliteBackend>) {
            ASSERT_FALSE(backend.dir.path().empty());
            ASSERT_TRUE(backend.store->isPersistent());
        }
    }
    void TearDown() override { EXPECT_TRUE(backend.log.lines().empty()); }

    Backend backend;
};

struct BackendNames {
    template <class T>
    static std::string GetName(int) {
        // The last return catches whatever is not listed above it, so a new backend needs its own
        // line here or its tests will be reported as "Web".
        if constexpr (std::is_same_v<T, MemoryBackend>) return "Memory";
        if constexpr (std::is_same_v<T, SqliteBackend>) return "Sqlite";
        return "Web";
    }
};

using Backends = testing::Types<MemoryBackend, SqliteBackend, WebBackend>;
TYPED_TEST_SUITE(StoreContractTest, Backends, BackendNames);

// Empty tag types, so that a delete or a commit can stand in the same list as the values to write.
struct Delete {};
struct Commit {};
using Op = std::variant<int, float, std::string, Delete, Commit>;

// None of these defaults occurs as a value in the table, so a getter that falls back cannot be
// mistaken for one that found something.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
const std::string kStringDefault = "fallback";

// Starts out as the answers for a key that holds none of the three types. A row therefore names
// only the field its value is read as, and the other getters must return their defaults. Storing
// 3.0f, for example, must still give -7 from getInt.
struct Expected {
    int i = kIntDefault;
    float f = kFloatDefault;
    std::string s = kStringDefault;
    bool has = true;
};

struct Case {
    const char* name;
    std::string key;
    std::vector<Op> ops;
    Expected expected;
};

// Compares bits, because == would treat 0.0 and -0.0 as equal and a NaN as different from itself.
// Two NaNs match whatever their payload bits are.
bool sameFloat(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

const std::string kBinaryText = [] {
    const char raw[] = "nul\0inside \xc3\xbc \xf0\x9f\x90\x9f";
    // sizeof raw - 1 keeps the NUL in the middle and drops just the terminator. Building the
    // string from the pointer alone would stop after "nul".
    return std::string(raw, sizeof raw - 1);
}();

std::vector<Case> cases() {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float denorm = std::numeric_limits<float>::denorm_min();
    Expected absent{.has = false};
    // The last operation on a key decides its row. "retyped after commit" saves the int 1, then
    // writes 2.5f, and must read as 2.5 through getFloat and as the default -7 through getInt. The
    // first row's "coins" (42) and the last row's "Coins" (7) live side by side, so a comparison
    // that ignored case would break one of them.
    return {
        {"int", "coins", {42}, {.i = 42, .f = kFloatDefault}},
        {"int min", "min", {INT_MIN}, {.i = INT_MIN}},
        {"int max", "max", {INT_MAX}, {.i = INT_MAX}},
        {"float", "volume", {0.3f}, {.i = kIntDefault, .f = 0.3f}},
        {"negative zero", "negzero", {-0.0f}, {.f = -0.0f}},
        {"infinity", "inf", {-inf}, {.f = -inf}},
        {"nan", "nan", {nan}, {.f = nan}},
        {"denormal", "denorm", {denorm}, {.f = denorm}},
        {"string", "name", {std::string("Kai")}, {.s = "Kai"}},
        {"empty string is a value", "empty", {std::string()}, {.s = ""}},
        {"bytes and utf-8", "binary", {kBinaryText}, {.s = kBinaryText}},
        {"long string", "long", {std::string(100000, 'x')}, {.s = std::string(100000, 'x')}},
        {"digits are not an int", "digits", {std::string("42")}, {.s = "42"}},
        {"whole float is not an int", "wholefloat", {3.0f}, {.f = 3.0f}},
        {"overwrite", "overwrite", {1, 2}, {.i = 2}},
        {"int becomes string", "retyped", {1, std::string("x")}, {.s = "x"}},
        {"float becomes int", "retyped2", {1.0f, 1}, {.i = 1}},
        {"retyped after commit", "retyped3", {1, Commit{}, 2.5f}, {.f = 2.5f}},
        {"deleted", "deleted", {5, Delete{}}, absent},
        {"deleted after commit", "deleted2", {std::string("v"), Commit{}, Delete{}}, absent},
        {"rewritten after delete", "rewritten", {5, Commit{}, Delete{}, 0.5f}, {.f = 0.5f}},
        {"delete of absent key", "neverset", {Delete{}}, absent},
        {"never written", "untouched", {}, absent},
        {"empty key", "", {3}, {.i = 3}},
        {"key made of sql", "k'); DROP TABLE kv; --", {std::string("v'\"")}, {.s = "v'\""}},
        {"keys differ by case", "Coins", {7}, {.i = 7}},
    };
}

TYPED_TEST(StoreContractTest, TypedValuesDefaultsAndDeletes) {
    const std::vector<Case> table = cases();
    rh::KeyValueStore& store = this->backend.get();
    // The operations of all cases run before the first check, so a later row has the chance to
    // damage an earlier one.
    for (const Case& c : table) {
        for (const Op& op : c.ops) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) store.setInt(c.key, v);
                    if constexpr (std::is_same_v<T, float>) store.setFloat(c.key, v);
                    if constexpr (std::is_same_v<T, std::string>) store.setString(c.key, v);
                    if constexpr (std::is_same_v<T, Delete>) store.deleteKey(c.key);
                    if constexpr (std::is_same_v<T, Commit>) store.commit();
                },
                op);
        }
    }

    // All cases share one store, so this also shows that no key disturbs another.
    auto check = [&](const char* when) {
        // Fetched anew on each call, because reopen() replaces the store object and a reference
        // taken earlier would dangle for the persistent backends.
        const rh::KeyValueStore& s = this->backend.get();
        for (const Case& c : table) {
            SCOPED_TRACE(std::string(c.name) + ", " + when);
            EXPECT_EQ(s.hasKey(c.key), c.expected.has);
            EXPECT_EQ(s.getInt(c.key, kIntDefault), c.expected.i);
            float f = s.getFloat(c.key, kFloatDefault);
            EXPECT_TRUE(sameFloat(f, c.expected.f)) << f << " vs " << c.expected.f;
            EXPECT_EQ(s.getString(c.key, kStringDefault), c.expected.s);
        }
    };
    check("before reopen");
    this->backend.reopen();
    check("after reopen");
}

TYPED_TEST(StoreContractTest, DeleteAllKeepsOnlyLaterWrites) {
    rh::KeyValueStore& store = this->backend.get();
    // "a", "b" and "same" are committed while "pending" is not, so the wipe has to remove both
    // saved entries and waiting writes.
    store.setInt("a", 1);
    store.setString("b", "two");
    store.setInt("same", 9);
    store.commit();
    store.setFloat("pending", 1.5f);

    store.deleteAll();
    // Same value as before the wipe: must still count as a write.
    store.setInt("same", 9);
    store.setString("after", "yes");

    // Each pass ends with a reopen, so the first one checks the live store and the second one
    // checks what was loaded back.
    for (const char* when : {"before reopen", "after reopen"}) {
        SCOPED_TRACE(when);
        const rh::KeyValueStore& s = this->backend.get();
        EXPECT_FALSE(s.hasKey("a"));
        EXPECT_FALSE(s.hasKey("b"));
        EXPECT_FALSE(s.hasKey("pending"));
        EXPECT_EQ(s.getInt("same", 0), 9);
        EXPECT_EQ(s.getString("after"), "yes");
        this->backend.reopen();
    }

    // Nothing is written after this wipe and no commit is called, so closing the store must be
    // enough to save a deletion on its own.
    this->backend.get().deleteAll();
    this->backend.reopen();
    EXPECT_FALSE(this->backend.get().hasKey("same"));
    EXPECT_FALSE(this->backend.get().hasKey("after"));
}

TEST(MemoryStoreTest, CountsEveryCommit) {
    rh::MemoryStore store;
    EXPECT_EQ(store.commitCount(), 0);
    store.setInt("a", 1);
    store.commit();
    // There is nothing new to save here, yet the call still counts.
    store.commit();
    EXPECT_EQ(store.commitCount(), 2);
}

}  // namespace
