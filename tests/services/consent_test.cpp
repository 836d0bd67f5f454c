/*
 * Drives the consent screen frame by frame in a headless scene and judges it by what it shows,
 * stores, logs and traces. The fixture wires a Consent component to blank texts and hidden
 * buttons, and each test sets the network, the web replies or a stored answer before start(),
 * because the first frame already acts on them. The first-run flag is static in Consent and
 * outlives a scene, so a test that loads the scene twice must reset it or expect the second load
 * to behave differently.
 */
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "services/ads_fixture.h"
#include "services/ads_utility.h"
#include "services/consent.h"

namespace {

std::string tagged(std::string_view msg) { return std::string(AdsUtility::kLogTag) + " : " + std::string(msg); }

constexpr const char* kTextLink = "https://www.reefhunt.com/privacy-policy.txt";
// The last argument is the consent flag: accepting expects this call exactly, declining expects
// the same call ending in false.
const std::string kInitTrue =
    "mediation.initialize(activity,41,\"Reef Hunt\",\"com.reefhunt.game\",\"TessalAds\",true)";

// The consent pointer is set while start() builds the scene, so no helper that reads it may run
// earlier; a second start() points it at the new screen.
class ConsentTest : public rh::test::AdsFixture {
protected:
    // Starts the consent scene and runs its first frame plus `extraFrames`.
    void start(int extraFrames = 1) {
        loadAdsScene([this](rh::Scene& s) {
            auto& screen = s.createObject("ConsentScreen");
            consent = &screen.addComponent<Consent>();
            consent->Heading = &s.createObject("Heading", &screen).addComponent<rh::Text>();
            consent->mText = &s.createObject("Body", &screen).addComponent<rh::Text>();
            // The loop runs over the addresses of the three fields so that each gets its own
            // button. They begin inactive, so a visible button proves that the screen switched it
            // on.
            for (auto* slot : {&consent->AcceptButton, &consent->DeclineButton, &consent->PrivacyPolicyButton}) {
                auto& b = s.createObject("Button", &screen);
                b.setActive(false);
                *slot = &b;
            }
        });
        // start(0) runs one frame and start(2) runs three, which is enough for a web reply to
        // arrive.
        frames(1 + extraFrames);
    }
    // A new run of the game in the same test: fresh consent-screen state and web replies.
    void setUpFreshRun() {
        // Without this reset a later case would find the flag false and its text would stay empty.
        // The trace and log are cleared too, so lines from an earlier case cannot satisfy a later
        // check. The store and webStalls are left as they are.
        Consent::setFirstRunOnly(true);
        engine.trace().clear();
        engine.log().clear();
        platform().webReplies.clear();
        platform().webFailures.clear();
    }
    void setFirstRunOnlyFalse() { Consent::setFirstRunOnly(false); }
    // True only when all three are active, so a false result means at least one is hidden, not
    // that all are.
    bool buttonsShown() const {
        return consent->AcceptButton->activeSelf() && consent->DeclineButton->activeSelf() &&
               consent->PrivacyPolicyButton->activeSelf();
    }
    std::string shownText() const { return consent->mText->text; }
    bool screenOpen() const { return consent->gameObject().activeSelf(); }

    Consent* consent = nullptr;
};

TEST_F(ConsentTest, FirstLaunchOfflineShowsTheBuiltInTextAtOnce) {
    platform().networkReachable = false;
    start(0);
    EXPECT_EQ(consent->Heading->text, "Consent Required!");
    EXPECT_EQ(shownText(), Consent::kBuiltInPolicyText);
    EXPECT_TRUE(buttonsShown());
    // Showing the screen must not count as an answer: the key stays absent and is logged as 0,
    // while declining stores 1 and accepting stores 2.
    EXPECT_FALSE(store->hasKey("ConsentValue"));
    EXPECT_TRUE(traceWith("web.get").empty());
    EXPECT_TRUE(traceWith("mediation.initialize").empty());
    EXPECT_TRUE(logged(tagged("Consent Value is 0")));
}

TEST_F(ConsentTest, DownloadedTextIsShownOnlyWhenItDoesNotLookLikeAWebPage) {
    struct Case {
        const char* reply;  // nullptr: the download fails
        bool accepted;
    } cases[] = {
        {"We keep your scores and nothing else.", true},
        {"<html><div>Privacy</div></html>", false},
        {"<head></head>", false},
        {"an element of doubt", false},  // plain text with one of the words is turned away too
        {"<script>alert(1)</script>", false},
        {"Divers read the HEAD of this DIV", true},  // the test is case-sensitive
        {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply ? c.reply : "(failure)");
        setUpFreshRun();
        if (c.reply)
            platform().webReplies[kTextLink] = c.reply;
        else
            platform().webFailures.insert(kTextLink);
        start(2);
        EXPECT_TRUE(traced(std::string("web.get(\"") + kTextLink + "\")"));
        // The reply becomes a string only in the accepted case, since building a std::string from
        // the nullptr of the failure case is undefined.
        EXPECT_EQ(shownText(), c.accepted ? std::string(c.reply) : std::string(Consent::kBuiltInPolicyText));
        EXPECT_EQ(consent->PolicyText, shownText());
        EXPECT_TRUE(buttonsShown());
        // Only a failed download logs this; a reply turned away for its content does not.
        EXPECT_EQ(logged(tagged("There was")), c.reply == nullptr);
    }
}

// The text has an odd size, one byte plus pairs. With a cap of 8, a cut at the cap would split a
// character, so 7 bytes must remain; with a cap of 9, all 9 fit. Hence the size is the cap or one
// less, and odd.
TEST_F(ConsentTest, ALongDownloadIsCappedAtACharacterBoundary) {
    std::string longText = "x";
    while (longText.size() < Consent::kMaxPolicyTextBytes + 10) longText += "\xC3\xA9";  // "é"
    platform().webReplies[kTextLink] = longText;
    start(2);
    EXPECT_LE(shownText().size(), Consent::kMaxPolicyTextBytes);
    EXPECT_GE(shownText().size(), Consent::kMaxPolicyTextBytes - 1);
    EXPECT_EQ(shownText().size() % 2, 1u);  // "x" plus whole two-byte characters
}

TEST_F(ConsentTest, TheBuiltInTextAndButtonsShowAtOnceAndADownloadReplacesTheText) {
    platform().webReplies[kTextLink] = "Plain words.";
    start(0);
    // The request leaves in the first frame, yet the screen is usable before any reply.
    EXPECT_TRUE(traced(std::string("web.get(\"") + kTextLink + "\")"));
    EXPECT_EQ(shownText(), Consent::kBuiltInPolicyText) << "the reply is not in yet";
    EXPECT_TRUE(buttonsShown());
    frames(2);
    EXPECT_EQ(shownText(), "Plain words.");
    EXPECT_TRUE(buttonsShown());
}

TEST_F(ConsentTest, AStalledDownloadStillShowsTheBuiltInTextAndItsButtons) {
    // A stalled request gives neither a reply nor a failure, so nothing would ever trigger a
    // fallback; the text must already be there. start(30) runs 31 frames, about half a second.
    platform().webStalls.insert(kTextLink);
    start(30);
    EXPECT_EQ(shownText(), Consent::kBuiltInPolicyText);
    EXPECT_TRUE(buttonsShown());
    EXPECT_TRUE(screenOpen());
}

TEST_F(ConsentTest, APackedPrivacyTextIsAskedForInPlaceOfTheWebAddress) {
    // This has to come before start(), because the first frame sends the request.
    Consent::usePackedPrivacyText(engine, "privacy-policy.txt");
    platform().webReplies["privacy-policy.txt"] = "Packed words.";
    start(2);
    // Comparing the whole list also proves that the web address was not requested as well.
    EXPECT_EQ(traceWith("web.get"), std::vector<std::string>{"web.get(\"privacy-policy.txt\")"});
    EXPECT_EQ(shownText(), "Packed words.");
}

TEST_F(ConsentTest, AcceptStartsAdvertisingWithConsentAndPreloadsARewardedVideo) {
    platform().networkReachable = false;
    start(0);
    engine.invoke(*consent, "ConsentAccepted");
    EXPECT_EQ(store->getInt("ConsentValue", 0), 2);
    EXPECT_FALSE(screenOpen());
    EXPECT_EQ(traceWith("mediation.initialize"), std::vector<std::string>{kInitTrue});
    // Initialisation is requested inside the handler, but the video must wait for the SDK's
    // report, so nothing is loaded before another frame runs.
    EXPECT_FALSE(traced("mediation.loadRewardedVideo(4)"));
    frames(2);  // the SDK reports its initialisation on the next frame
    EXPECT_EQ(tracedCount("mediation.loadRewardedVideo(4)"), 1);
    EXPECT_TRUE(sdk().mediation().rewardedLoading(4));
    // Each line is looked up on its own, so their order is not checked.
    for (const char* line : {"Consent Set to Status.", "InitEveryThingAfterConsent", "Status is True",
                             "Init with Value: 2", "Consent Accepted."})
        EXPECT_TRUE(logged(tagged(line))) << line;
}

TEST_F(ConsentTest, DeclineStartsAdvertisingWithoutConsent) {
    platform().networkReachable = false;
    start(0);
    engine.invoke(*consent, "ConsentDeclined");
    EXPECT_EQ(store->getInt("ConsentValue", 0), 1);
    EXPECT_FALSE(screenOpen());
    EXPECT_EQ(traceWith("mediation.initialize"),
              std::vector<std::string>{
                  "mediation.initialize(activity,41,\"Reef Hunt\",\"com.reefhunt.game\",\"TessalAds\",false)"});
    EXPECT_TRUE(logged(tagged("Status is False")));
    EXPECT_TRUE(logged(tagged("Consent Declined.")));
}

TEST_F(ConsentTest, DeclinedEarlierAsksAgainAndLaterBannersAreNonPersonalised) {
    store->setInt("ConsentValue", 1);
    setFirstRunOnlyFalse();  // even a screen that already prepared its text prepares it again
    platform().webReplies[kTextLink] = "Plain words.";
    start(2);
    EXPECT_TRUE(screenOpen());
    EXPECT_EQ(shownText(), "Plain words.");
    EXPECT_TRUE(buttonsShown());
    // An earlier refusal does not start advertising by itself; the screen waits for a new answer.
    EXPECT_TRUE(traceWith("mediation.initialize").empty());
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    // The stored 1 already governs ad requests while the question is open again, so the banner
    // carries the npa extra.
    EXPECT_TRUE(traced("banner.load(\"npa\",\"1\")"));
}

TEST_F(ConsentTest, AcceptedEarlierClosesInTheFirstFrameAndStartsAdvertising) {
    store->setInt("ConsentValue", 2);
    // A reply is ready, so the missing request below comes from the stored answer and not from a
    // lack of text.
    platform().webReplies[kTextLink] = "Plain words.";
    start(2);
    EXPECT_FALSE(screenOpen());
    EXPECT_TRUE(traceWith("web.get").empty()) << "no request for a screen that never shows";
    EXPECT_EQ(traceWith("mediation.initialize"), std::vector<std::string>{kInitTrue});
    EXPECT_FALSE(buttonsShown());
}

TEST_F(ConsentTest, UnansweredLaterInTheRunKeepsTheScreenAsLaidOut) {
    platform().networkReachable = false;
    start(0);
    // The second load only means something if the first one used up the first-run flag.
    ASSERT_FALSE(Consent::firstRunOnly());
    engine.trace().clear();
    start(2);  // the scene loaded again in the same run
    EXPECT_TRUE(screenOpen());
    // The second scene has new, blank texts and hidden buttons, and with the flag false nothing
    // fills or shows them.
    EXPECT_EQ(shownText(), "");
    EXPECT_FALSE(buttonsShown());
    EXPECT_TRUE(traceWith("mediation.initialize").empty());
}

TEST_F(ConsentTest, QuitMakesTheNextStartAFirstRunAgain) {
    platform().networkReachable = false;
    start(0);
    // After quitting, only the static flag and the log are read, not the consent pointer.
    engine.quit();
    EXPECT_TRUE(Consent::firstRunOnly());
    EXPECT_TRUE(logged(tagged("Consent Destroyed.")));
}

TEST_F(ConsentTest, PrivacyButtonOpensThePolicyPage) {
    platform().networkReachable = false;
    start(0);
    engine.invoke(*consent, "PrivacyPolicy");
    // The button opens the page itself, not the .txt address that the screen downloads.
    EXPECT_TRUE(traced("url.open(\"https://www.reefhunt.com/privacy-policy\")"));
}

}  // namespace
