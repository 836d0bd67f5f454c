/*
 * Runs the hint component inside a small engine scene and judges it by the text it writes, with
 * stepped frames in place of real waiting. The load helper sets the static switch, builds a screen
 * with a text child, adds the component and runs one frame, so a test begins with the first hint
 * already up. Tests then step game time and compare the text, which reads "Hint: " plus an entry
 * or keeps its original wording.
 */
#include "front_end/hint_populate_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

class HintTest : public rh::test::EngineFixture {
protected:
    // The switch is static and outlives the scene, so it is reset here or it would leak into the
    // next test.
    void TearDown() override { Hint_Populate_Data::enableHints = false; }

    Hint_Populate_Data& load(std::vector<std::string> hints, bool enabled) {
        Hint_Populate_Data::enableHints = enabled;
        loadScene([&](rh::Scene& s) {
            screen = &s.createObject("LoadingScreen");
            rh::GameObject& o = s.createObject("HintText", screen);
            text = &o.addComponent<rh::Text>();
            text->setText("Loading...");
            hint = &o.addComponent<Hint_Populate_Data>();
            hint->hint_data = std::move(hints);
        });
        frames(1);
        return *hint;
    }

    rh::GameObject* screen = nullptr;
    rh::Text* text = nullptr;
    Hint_Populate_Data* hint = nullptr;
};

TEST_F(HintTest, SwitchOffLeavesTheTextAlone) {
    load({"A", "B", "C"}, false);
    advance(5);
    EXPECT_EQ(text->text, "Loading...");
    EXPECT_EQ(hint->previousHint, -1);
}

// The first four of the five entries can be drawn; "E" stays out of the expected set.
TEST_F(HintTest, FiveHintsRotateEveryTwoSecondsNeverRepeatingNorShowingTheLast) {
    load({"A", "B", "C", "D", "E"}, true);
    std::vector<std::string> shown{text->text};
    std::vector<double> changedAt{engine.gameTime()};
    // A step that adds up exactly, so the 2 s waits end on a frame boundary.
    const double dt = 0.0625;
    // 1608 steps of 0.0625 s make 100.5 s. A wait takes 32 steps, so 50 changes fit, and the spare
    // half second keeps the last one off the boundary.
    for (int i = 0; i < 1608; ++i) {
        frames(1, dt);
        if (text->text != shown.back()) {
            shown.push_back(text->text);
            changedAt.push_back(engine.gameTime());
        }
    }
    // A repeated draw is redrawn at once, so no gap ever stretches to 4 s.
    for (size_t i = 1; i < changedAt.size(); ++i)
        EXPECT_NEAR(changedAt[i] - changedAt[i - 1], 2.0, 1e-6) << i;
    std::set<std::string> distinct(shown.begin(), shown.end());
    EXPECT_EQ(distinct, (std::set<std::string>{"Hint: A", "Hint: B", "Hint: C", "Hint: D"}));
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);
    // 100.5 s of play at one change per 2 s, plus the first hint.
    EXPECT_EQ(shown.size(), 51u);
}

TEST_F(HintTest, NothingChangesWhileTimeIsFrozen) {
    load({"A", "B", "C", "D"}, true);
    std::string first = text->text;
    // Ten seconds at this scale is about a millionth of a second of game time, far short of the 2
    // s wait.
    engine.setTimeScale(0.0000001f);
    advance(10);
    EXPECT_EQ(text->text, first);
}

TEST_F(HintTest, ReactivatingTheScreenKeepsTheLastHint) {
    load({"A", "B", "C", "D"}, true);
    advance(2.5);
    std::string last = text->text;
    // The parent is switched off, which stops the rotation for good: the 6 s after reactivation
    // would otherwise hold three changes.
    screen->setActive(false);
    advance(3);
    screen->setActive(true);
    advance(6);
    EXPECT_EQ(text->text, last);
}

// One or two hints leave a single drawable index: show it once and stop instead of spinning.
TEST_F(HintTest, ShortListsShowOneHintAndStop) {
    struct Case {
        std::vector<std::string> hints;
        std::string text;
    };
    const Case cases[] = {{{"A", "B"}, "Hint: A"}, {{"Only"}, "Hint: Only"}, {{}, "Loading..."}};
    for (const Case& c : cases) {
        load(c.hints, true);
        advance(5);
        EXPECT_EQ(text->text, c.text) << c.hints.size();
    }
    EXPECT_TRUE(logged("Hint_Populate_Data: 2 hints on HintText, showing one without rotating"));
    EXPECT_TRUE(logged("Hint_Populate_Data: no hints on HintText"));
}

}  // namespace
