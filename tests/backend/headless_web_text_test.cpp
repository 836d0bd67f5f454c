/*
 * Checks how the headless backend answers text downloads. A test puts replies, failures or stalls
 * into the platform settings, asks for a URL and then steps frames, because the answer arrives on
 * a later frame and not inside the call. The shared request object joins the two sides: its done,
 * ok, text and error fields carry the outcome to the test or to a waiting routine. The last tests
 * run such a routine in a scene and check when it resumes, that it ends with its owner, and what
 * it receives when no service is installed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/web_text_service.h"
#include "support/headless_fixture.h"

using namespace rh;
using rh::test::HeadlessFixture;

namespace {

const std::string kUrl = "https://reefhunt.example/privacy.txt";
const std::string kOther = "https://reefhunt.example/other.txt";

class HeadlessWebTextTest : public HeadlessFixture {
protected:
    std::shared_ptr<WebTextRequest> get(const std::string& url) {
        return engine.service<WebTextService>()->get(url);
    }
};

TEST_F(HeadlessWebTextTest, ReplyIsChosenFromSettingsAndArrivesOnTheNextFrame) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> replies;
        std::set<std::string> failures;
        bool reachable;
        bool ok;
        // Holds the expected text when ok is true and the expected error otherwise. The request's
        // other field must then be empty.
        std::string textOrError;
    };
    // The rows fix which setting wins. An unreachable network overrides a matching reply, an entry
    // for the exact URL overrides "*", and at the same key a failure overrides a reply.
    const std::vector<Case> cases = {
        {"exact reply", {{kUrl, "Privacy"}}, {}, true, true, "Privacy"},
        {"exact failure", {}, {kUrl}, true, false, "could not connect to " + kUrl},
        {"reply for any URL", {{"*", "Any"}}, {}, true, true, "Any"},
        {"exact reply beats any", {{"*", "Any"}, {kUrl, "Mine"}}, {}, true, true, "Mine"},
        {"exact reply beats failing any", {{kUrl, "Mine"}}, {"*"}, true, true, "Mine"},
        {"failure beats reply at one key", {{kUrl, "Mine"}}, {kUrl}, true, false,
         "could not connect to " + kUrl},
        {"other URL's reply does not match", {{kOther, "Other"}}, {}, true, false,
         "404 Not Found"},
        {"no network", {{kUrl, "Privacy"}}, {}, false, false, "network not reachable"},
    };
    for (const auto& c : cases) {
        // Whole containers are assigned, so nothing from the previous row carries over.
        platform().webReplies = c.replies;
        platform().webFailures = c.failures;
        platform().networkReachable = c.reachable;
        auto request = get(kUrl);
        ASSERT_TRUE(request) << c.what;
        // The request must still be pending here even for a failure or a missing network, so
        // callers see the same timing for each outcome.
        EXPECT_FALSE(request->done) << c.what;
        frames(1);
        EXPECT_TRUE(request->done) << c.what;
        EXPECT_EQ(request->ok, c.ok) << c.what;
        EXPECT_EQ(request->text, c.ok ? c.textOrError : "") << c.what;
        EXPECT_EQ(request->error, c.ok ? "" : c.textOrError) << c.what;
    }
}

TEST_F(HeadlessWebTextTest, StalledRequestNeverFinishes) {
    platform().webReplies["*"] = "Any";
    // "*" offers a reply to both requests, so the stall has to win over it for kUrl. The second
    // request shows that a stalled one does not hold up the others.
    platform().webStalls.insert(kUrl);
    auto stalled = get(kUrl);
    auto other = get(kOther);
    frames(120);
    EXPECT_FALSE(stalled->done);
    EXPECT_TRUE(other->ok);
}

TEST_F(HeadlessWebTextTest, BodiesAreCappedAndBinaryRejected) {
    const std::string big(kMaxWebTextBytes + 10, 'a');
    // A two-byte character straddling the cap is dropped whole, never split.
    std::string straddle(kMaxWebTextBytes - 1, 'b');
    // C3 would be the last byte inside the cap and A9 the first one beyond it, so the expected
    // text stops at kMaxWebTextBytes - 1 bytes.
    straddle += "\xC3\xA9tail";
    // The explicit length 5 keeps the NUL and the two bytes after it, where a plain literal would
    // end at "ab". A lone E9 at the end is not valid UTF-8, while C3 A9 and the four-byte sequence
    // are.
    platform().webReplies = {{"big", big},
                             {"exact", std::string(kMaxWebTextBytes, 'c')},
                             {"straddle", straddle},
                             {"nul", std::string("ab\0cd", 5)},
                             {"latin1", "caf\xE9"},
                             {"utf8", "caf\xC3\xA9 \xF0\x9F\x90\x9F"}};
    auto rBig = get("big");
    auto rExact = get("exact");
    auto rStraddle = get("straddle");
    auto rNul = get("nul");
    auto rLatin1 = get("latin1");
    auto rUtf8 = get("utf8");
    frames(1);

    EXPECT_TRUE(rBig->ok);
    EXPECT_EQ(rBig->text, std::string(kMaxWebTextBytes, 'a'));
    EXPECT_EQ(rExact->text.size(), kMaxWebTextBytes);
    EXPECT_TRUE(rStraddle->ok);
    EXPECT_EQ(rStraddle->text, std::string(kMaxWebTextBytes - 1, 'b'));
    // A NUL byte and invalid UTF-8 are both refused. The request still finishes, with an error and
    // without partial text.
    for (const auto& r : {rNul, rLatin1}) {
        EXPECT_TRUE(r->done);
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->error, "the reply is not text");
        EXPECT_EQ(r->text, "");
    }
    EXPECT_TRUE(rUtf8->ok);
    EXPECT_EQ(rUtf8->text, "caf\xC3\xA9 \xF0\x9F\x90\x9F");
}

// Downloads one text the way the consent screen does and notes when it got it back.
class TextFetcher : public Behaviour<TextFetcher> {
public:
    void start() override { startRoutine(fetch()); }
    Routine fetch() {
        askedInFrame = engine().frameCount();
        // With a service installed the routine is suspended here until the download is over.
        // Without one it carries straight on with a failed request, and comparing the two frame
        // numbers tells these cases apart.
        auto request = co_await webText(engine(), url);
        resumedInFrame = engine().frameCount();
        result = request;
    }
    std::string url = kUrl;
    // -1 means the routine has not come this far; the test accepts 0 and above as a real frame.
    int64_t askedInFrame = -1;
    int64_t resumedInFrame = -1;
    std::shared_ptr<WebTextRequest> result;
};

TEST_F(HeadlessWebTextTest, RoutineAwaitingADownloadResumesOnALaterFrameWithTheText) {
    platform().webReplies[kUrl] = "Plain privacy text";
    loadScene([](Scene& s) { s.createObject("Consent").addComponent<TextFetcher>(); });
    auto* f = engine.findObjectOfType<TextFetcher>();
    ASSERT_NE(f, nullptr);
    frames(1);  // start: the request goes out
    ASSERT_GE(f->askedInFrame, 0);
    EXPECT_EQ(f->result, nullptr);
    frames(1);
    ASSERT_NE(f->result, nullptr);
    EXPECT_GT(f->resumedInFrame, f->askedInFrame);
    EXPECT_TRUE(f->result->ok);
    EXPECT_EQ(f->result->text, "Plain privacy text");
    // A single trace line shows that waiting does not send the request again.
    EXPECT_EQ(engine.trace().countPrefix("web.get("), 1);
}

TEST_F(HeadlessWebTextTest, DeactivatingTheOwnerEndsTheWaitingRoutine) {
    platform().webReplies[kUrl] = "late";
    loadScene([](Scene& s) { s.createObject("Consent").addComponent<TextFetcher>(); });
    frames(1);
    auto* f = engine.findObjectOfType<TextFetcher>();
    ASSERT_NE(f, nullptr);
    // The request is already out and its reply would arrive on the next frame. The routine must be
    // gone, not merely paused, so result stays null and the live count drops to 0.
    f->gameObject().setActive(false);
    frames(3);
    EXPECT_EQ(f->result, nullptr);
    EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(HeadlessWebTextTest, RoutineWaitsNoFrameWhenTheEngineHasNoWebService) {
    // This must happen before the first frame, because start() asks for the download there.
    engine.setService<WebTextService>(nullptr);
    loadScene([](Scene& s) { s.createObject("Consent").addComponent<TextFetcher>(); });
    frames(1);
    auto* f = engine.findObjectOfType<TextFetcher>();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->result, nullptr);
    EXPECT_EQ(f->resumedInFrame, f->askedInFrame);
    EXPECT_FALSE(f->result->ok);
    EXPECT_EQ(f->result->error, "no web text service");
    EXPECT_EQ(loggedCount("No web text service: the download of " + kUrl + " fails"), 1);
}

}  // namespace
