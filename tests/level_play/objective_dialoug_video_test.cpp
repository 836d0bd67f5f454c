// Kill feedback of the objective dialog.
#include "gameplay_fixture.h"

namespace lp {
namespace {

// Drives the dialog's kill feedback, directly in the first test and through real kills in the
// others, and watches captions and species indicators come and go. Feedback clears after two
// seconds of play, and a clearing routine wipes whatever is showing, not just what its own kill
// put up. The helpers treat the three captions for a counted kill as a group; wrong_Text is
// checked apart from them.
class KillFeedback : public GameplayFixture {
protected:
    std::vector<rh::GameObject*> rightCaptions() const {
        return {dialog->kill_Text.get(), dialog->niceshot_Text.get(), dialog->perfect_Text.get()};
    }
    // Each activeSelf() adds 0 or 1, so the result runs from 0 to 3.
    int captionsShown() const {
        int n = 0;
        for (rh::GameObject* c : rightCaptions()) n += c->activeSelf();
        return n;
    }
};

TEST_F(KillFeedback, CountedKillShowsOneOfThreeCaptionsAboutEquallyOften) {
    // The objective stays unconfirmed, which holds the countdown. The loop runs 600 x 2.05 = 1230
    // s, and a level that timed out on the way would freeze and stop clearing its captions.
    build({LevelSetup{}});
    int seen[3] = {};
    const int kills = 600;
    for (int i = 0; i < kills; ++i) {
        dialog->show_Fish_Killed(true);
        ASSERT_EQ(captionsShown(), 1);
        EXPECT_FALSE(dialog->wrong_Text->activeSelf());
        for (int k = 0; k < 3; ++k) seen[k] += rightCaptions()[static_cast<size_t>(k)]->activeSelf();
        seconds(2.05);
        ASSERT_EQ(captionsShown(), 0);
    }
    // Each caption is expected 200 times and may land from 141 to 259. The standard deviation is
    // about 11.5, so an even draw practically never falls outside.
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(seen[k], kills / 3 - 60) << k;
        EXPECT_LT(seen[k], kills / 3 + 60) << k;
    }
}

TEST_F(KillFeedback, WrongKillShowsCaptionAndIndicatorForTwoSeconds) {
    build({LevelSetup{.target = KillFishType::shark}});
    confirm();
    kill(lv[0], 2);  // eel
    EXPECT_TRUE(dialog->wrong_Text->activeSelf());
    EXPECT_TRUE(dialog->Eel_UI2->activeSelf());
    EXPECT_EQ(captionsShown(), 0);
    seconds(1.9);
    EXPECT_TRUE(dialog->Eel_UI2->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(dialog->wrong_Text->activeSelf());
    EXPECT_FALSE(dialog->Eel_UI2->activeSelf());
}

TEST_F(KillFeedback, AnEarlierKillsRoutineClearsALaterKillsFeedback) {
    build({LevelSetup{.fish = 5}});
    confirm();
    kill(lv[0], 0);  // shark
    seconds(1);
    kill(lv[0], 1);  // tuna
    EXPECT_TRUE(dialog->Shark_UI2->activeSelf());
    EXPECT_TRUE(dialog->Tuna_UI2->activeSelf());
    // The two kills draw their captions independently: the same one twice shows 1, different ones
    // show 2.
    EXPECT_GE(captionsShown(), 1);
    seconds(1.05);
    // The first kill's two seconds are up: the second kill loses its feedback a second early.
    EXPECT_FALSE(dialog->Tuna_UI2->activeSelf());
    EXPECT_FALSE(dialog->Shark_UI2->activeSelf());
    EXPECT_EQ(captionsShown(), 0);
    // Its own routine still ends later and finds nothing left to clear.
    seconds(1);
    EXPECT_EQ(captionsShown(), 0);
}

TEST_F(KillFeedback, FeedbackStaysOnScreenWhilePaused) {
    build({LevelSetup{.fish = 5}});
    confirm();
    kill(lv[0], 0);
    screen->pause_game_play();
    // More than the whole two seconds, so feedback timed by the real clock would have gone.
    seconds(5);
    EXPECT_TRUE(dialog->Shark_UI2->activeSelf());
    screen->resume_game_play();
    seconds(2.1);
    EXPECT_FALSE(dialog->Shark_UI2->activeSelf());
}

}  // namespace
}  // namespace lp
