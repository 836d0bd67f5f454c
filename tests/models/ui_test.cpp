/*
 * Drives buttons, sliders, text, images and rect transforms inside a running engine and checks
 * their effects on other components. The UiTest cases share one small scene in which a Receiver
 * writes down the operations that reach it, so call order and converted arguments can be compared
 * as strings. Log lines are checked next to return values, since a broken binding is reported
 * there while a refused click stays quiet. Fades are stepped by frames of a fixed length, and the
 * layout cases are parameter tables that end in a pixel rect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

using namespace rh;
using rh::test::EngineFixture;

namespace {

// Publishes operations of every argument kind and records what reached it.
class Receiver : public Behaviour<Receiver> {
public:
    // Kept in arrival order. A test's listener may push here too, which puts bindings and
    // listeners on one timeline.
    std::vector<std::string> calls;
    void hit() { calls.push_back("hit"); }
    void level(int n) { calls.push_back("level " + std::to_string(n)); }
    // Gives "2" for 2.0f, where std::to_string would give "2.000000".
    void volume(float v) { calls.push_back("volume " + shortestDecimal(v)); }
    void say(const std::string& s) { calls.push_back("say " + s); }
    // Bindings and invoke look operations up by these strings, so a renamed method keeps working
    // as long as its string stays the same.
    static void bind(Binder<Receiver>& b) {
        b.op("hit", &Receiver::hit)
            .op("level", &Receiver::level)
            .op("volume", &Receiver::volume)
            .op("say", &Receiver::say);
    }
};

// Button and Slider hang under the Canvas while the Receiver has an object of its own, so
// switching the Canvas off silences the widgets and leaves the target active.
class UiTest : public EngineFixture {
protected:
    void SetUp() override {
        loadScene([](Scene& s) {
            auto& canvas = s.createObject("Canvas");
            canvas.addComponent<Canvas>();
            s.createObject("Play", &canvas).addComponent<Button>();
            s.createObject("Volume", &canvas).addComponent<Slider>();
            s.createObject("Game").addComponent<Receiver>();
        });
        // The engine owns these components. The pointers go stale once their object is destroyed,
        // and nothing here resets them.
        button = engine.find("Play")->getComponent<Button>();
        slider = engine.find("Volume")->getComponent<Slider>();
        receiver = engine.find("Game")->getComponent<Receiver>();
    }
    Button* button = nullptr;
    Slider* slider = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(UiTest, ClickCallsBindingsInOrderThenListeners) {
    button->addBinding(*receiver, "hit");
    button->addBinding(*receiver, "level", 3);
    button->addBinding(*receiver, "say", std::string("hello"));
    button->addBinding(*receiver, "volume", 2);  // an int argument widens to a float op
    int listened = 0;
    button->addListener([&] {
        receiver->calls.push_back("listener");
        ++listened;
    });
    EXPECT_TRUE(button->click());
    EXPECT_EQ(receiver->calls,
              (std::vector<std::string>{"hit", "level 3", "say hello", "volume 2", "listener"}));
    EXPECT_EQ(listened, 1);
    // An empty log shows that all four operations were found and their arguments fitted, including
    // the widened int.
    EXPECT_TRUE(logLines().empty());
}

// The two broken bindings come before the good one, so a recorded "hit" proves that a failure does
// not end the loop. The click still returns true: the result says it was accepted, not that its
// bindings worked.
TEST_F(UiTest, BrokenBindingsLogOneLineEachAndTheRestStillRun) {
    button->addBinding(*receiver, "nope");
    button->addBinding(*receiver, "level", std::string("many"));
    button->addBinding(*receiver, "hit");
    EXPECT_TRUE(button->click());
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"hit"});
    EXPECT_EQ(loggedCount("Button Play: no operation nope on Receiver"), 1);
    EXPECT_EQ(loggedCount("Button Play: argument does not fit level on Receiver"), 1);

    // The frame lets the destruction take effect before the next click. From here on the receiver
    // member must not be dereferenced.
    engine.destroy(receiver->gameObject());
    frames(1);
    // Keeps just the "nope" binding. It now has two faults, a dead target and an unknown
    // operation, and the message expected below shows that the target is checked first.
    button->onClick.resize(1);
    EXPECT_TRUE(button->click());
    EXPECT_TRUE(logged("Button Play: target of nope is missing"));
}

TEST_F(UiTest, ClickIsRefusedSilentlyWhenNotInteractableDisabledOrInactive) {
    button->addBinding(*receiver, "hit");
    int listened = 0;
    button->addListener([&] { ++listened; });

    // One cause of refusal is tried at a time; the earlier one is undone first, so that a false
    // result can be pinned on a single condition.
    button->interactable = false;
    EXPECT_FALSE(button->click());
    button->interactable = true;
    button->setEnabled(false);
    EXPECT_FALSE(button->click());
    button->setEnabled(true);
    engine.find("Canvas")->setActive(false);  // inactive through its parent
    EXPECT_FALSE(button->click());

    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_EQ(listened, 0);
    EXPECT_TRUE(logLines().empty());
    // Passes true because the Canvas is inactive at this point and has to be found all the same.
    engine.find("Canvas", true)->setActive(true);
    EXPECT_TRUE(button->click());
    // One call after four clicks: the three refused clicks were dropped, not saved up for later.
    EXPECT_EQ(listened, 1);
}

TEST_F(UiTest, ListenerAddedDuringClickRunsFromTheNextClick) {
    int inner = 0;
    // Every click adds one more inner listener. The first click adds one and inner stays 0; the
    // second runs that one and adds another, which waits, so inner is 1 and not 2. The list grows
    // while click is working through it, so click must tolerate that.
    button->addListener([&] { button->addListener([&] { ++inner; }); });
    button->click();
    EXPECT_EQ(inner, 0);
    button->click();
    EXPECT_EQ(inner, 1);
}

// Calling by name must have the same effect as click() itself, bindings included.
TEST_F(UiTest, ClickIsPublishedForScenarios) {
    button->addBinding(*receiver, "hit");
    EXPECT_TRUE(engine.invoke(*button, "click"));
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"hit"});
}

TEST_F(UiTest, TemplateCopyRewiresBindingsInsideTheCopyAndDropsListeners) {
    // The target sits on a child of the template, so instantiating copies both ends of the first
    // binding.
    GameObject& tpl = engine.createObject("Row");
    auto& target = engine.createObject("Icon", &tpl).addComponent<Receiver>();
    auto& b = tpl.addComponent<Button>();
    b.addBinding(target, "hit");
    b.addBinding(*receiver, "level", 1);  // outside the template: stays pointed at the original
    b.addListener([] { FAIL() << "a template's listener ran for its copy"; });

    GameObject& copy = engine.instantiate(tpl);
    auto* copied = copy.getComponent<Button>();
    ASSERT_NE(copied, nullptr);
    // Bindings survive the copy but listeners do not; code that instantiates a template has to add
    // its own.
    EXPECT_TRUE(copied->listeners.empty());
    copied->click();
    // The hit lands on the copy's own Icon. The template's Icon stays untouched, which the next
    // check confirms.
    EXPECT_EQ(copy.child(0)->getComponent<Receiver>()->calls, std::vector<std::string>{"hit"});
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"level 1"});
}

TEST_F(UiTest, SliderClampsRoundsAndNotifiesOncePerChange) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->addBinding(*receiver, "volume");
    std::vector<float> heard;
    slider->addListener([&](float v) { heard.push_back(v); });

    // Out of range on purpose: 25 is cut to maxValue, which is a change from the starting value
    // and so is announced.
    slider->setValue(25);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->setValue(12);  // clamps to the same value: no change, no call
    slider->setValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->wholeNumbers = true;
    // Rounds to the nearest whole number, 6.6 to 7, and not down to 6.
    slider->setValue(6.6f);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    slider->setValue(7.2f);  // rounds to the current value
    // The position within the bounds: (7 - 0) / (10 - 0) = 0.7.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);

    // Five setValue calls give three notices. 12 and 7.2 end on the value already held, so the
    // comparison has to come after clamping and rounding.
    EXPECT_EQ(heard, (std::vector<float>{10, 0, 7}));
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"volume 10", "volume 0", "volume 7"}));

    slider->setValueWithoutNotify(3);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    // The 3 here counts the earlier notices and has nothing to do with the value just set.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(UiTest, SliderIgnoresNonFiniteValuesAndReversedBounds) {
    // With the bounds reversed no value satisfies both, and minValue wins: 5 ends at 1. std::clamp
    // would be undefined for such bounds.
    slider->minValue = 1;
    slider->maxValue = -1;
    slider->setValue(5);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // NaN compares false with everything, so clamping alone would not catch it. The old value
    // stays and the log gets a line.
    slider->setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_EQ(loggedCount("Slider Volume: value NaN ignored"), 1);
}

TEST_F(UiTest, SliderDragIsRefusedWhenNotInteractableButCodeMayStillSet) {
    // The flag guards the player's input alone: drag reports false and changes nothing, while
    // setValue from code goes through.
    slider->interactable = false;
    EXPECT_FALSE(slider->drag(0.5f));
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->setValue(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    slider->interactable = true;
    EXPECT_TRUE(slider->drag(0.25f));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

// Text can be reached by name in two ways, as an operation through invoke and as a field through
// its binding; both must end up in the same string.
TEST_F(UiTest, TextIsSetThroughItsBindings) {
    auto& label = engine.find("Canvas")->engine().createObject("Label").addComponent<Text>();
    EXPECT_TRUE(engine.invoke(label, "setText", std::string("Level 3")));
    EXPECT_EQ(label.getText(), "Level 3");
    const FieldBinding* f = label.bindings().findField("text");
    ASSERT_NE(f, nullptr);
    // The binding belongs to the type and not to one object, so the component to write to is
    // passed in.
    f->set(label, std::string("x"));
    EXPECT_EQ(label.text, "x");
}

// ---- image fades ----

struct FadeCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    bool ignoreTimeScale;
    float timeScale;
    float alphaAfterHalfSecond;  // fade 1 -> 0 over 1 s, 0.5 s of real frames
};

// EngineFixture is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ImageFade : public EngineFixture, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(ImageFade, FollowsScaledOrRealTime) {
    const FadeCase& c = GetParam();
    loadScene([](Scene& s) { s.createObject("Fader").addComponent<Image>(); });
    auto* image = engine.find("Fader")->getComponent<Image>();
    engine.setTimeScale(c.timeScale);
    image->crossFadeAlpha(0, 1, c.ignoreTimeScale);
    frames(5, 0.1);
    // Five float steps add up to about half a second, hence a tolerance instead of an exact match.
    EXPECT_NEAR(image->alpha(), c.alphaAfterHalfSecond, 1e-4);
    EXPECT_FLOAT_EQ(image->color.r, 1);  // only the alpha fades
}

// Expected alpha is 1 minus the time the fade has seen. Half speed turns 0.5 s into 0.25 s and
// leaves 0.75; a scale of 0 leaves 1. The last two cases differ only in ignoreTimeScale, which
// lets the fade run on while scaled time stands still.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFade,
                         ::testing::Values(FadeCase{"scaled", false, 1, 0.5f},
                                           FadeCase{"scaledAtHalfSpeed", false, 0.5f, 0.75f},
                                           FadeCase{"scaledFrozen", false, 0, 1},
                                           FadeCase{"realFrozen", true, 0, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineFixture, ImageFadeLandsExactlyAndCanBeCutShort) {
    loadScene([](Scene& s) { s.createObject("Fader").addComponent<Image>(); });
    auto* image = engine.find("Fader")->getComponent<Image>();
    image->setAlpha(0.2f);
    image->crossFadeAlpha(1, 0.3f, false);
    // A full second for a 0.3 s fade: the alpha must stop at the target without overshooting, and
    // fading() must turn false.
    frames(10, 0.1);
    EXPECT_FLOAT_EQ(image->alpha(), 1);
    EXPECT_FALSE(image->fading());

    image->crossFadeAlpha(0, 1, false);
    frames(2, 0.1);
    image->setAlpha(0.6f);  // a direct set wins over the running fade
    // Had the fade gone on, 0.7 s in all would have brought the alpha to about 0.3.
    frames(5, 0.1);
    EXPECT_FLOAT_EQ(image->alpha(), 0.6f);

    image->crossFadeAlpha(0.1f, 0, true);  // no duration: at once
    EXPECT_FLOAT_EQ(image->alpha(), 0.1f);
}

// ---- layout ----

struct RectCase {
    const char* name;
    // Anchors are fractions of the parent, the pivot is a fraction of the element itself, and the
    // last two are in pixels. y grows upwards from the bottom left corner.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in an 800x600 parent
};

class RectLayout : public EngineFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectLayout, ComputesThePixelRect) {
    const RectCase& c = GetParam();
    loadScene([](Scene& s) { s.createObject("E").addComponent<RectTransform>(); });
    auto* rt = engine.find("E")->getComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    // Size is the anchor span times the parent plus sizeDelta; the pivot point lies at the same
    // fraction of the anchor span, shifted by anchoredPosition. For stretchWithMargins the width
    // is 800 - 40 = 760 and x is 400 - 380 = 20.
    const Rect r = rt->rectIn({800, 600});
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        RectCase{"centred",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0, 0},
                 {100, 50},
                 {350, 275, 100, 50}},
        RectCase{"centredOffset",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {10, -20},
                 {100, 50},
                 {360, 255, 100, 50}},
        RectCase{"topRightCornerPivot",
                 {1, 1},
                 {1, 1},
                 {1, 1},
                 {-10, -10},
                 {200, 40},
                 {590, 550, 200, 40}},
        RectCase{"bottomLeftPivotZero", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 30}, {5, 5, 30, 30}},
        RectCase{"stretchFull", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}},
        RectCase{"stretchWithMargins",
                 {0, 0},
                 {1, 1},
                 {0.5f, 0.5f},
                 {0, 0},
                 {-40, -20},
                 {20, 10, 760, 580}},
        RectCase{
            "topBarStretchedWide", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {0, 540, 800, 60}},
        RectCase{"stretchPivotCornerOffset",
                 {0.25f, 0},
                 {0.75f, 1},
                 {0, 0},
                 {10, 0},
                 {0, -100},
                 {210, 0, 400, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineFixture, CanvasRectNestsThroughParentsAndHitTests) {
    loadScene([](Scene& s) {
        auto& canvas = s.createObject("Canvas");
        // Stands in for the screen size: the nested rects below are worked out from 1000x500.
        canvas.addComponent<Canvas>().referenceResolution = {1000, 500};
        auto& panel = s.createObject("Panel", &canvas);
        auto& prt = panel.addComponent<RectTransform>();
        prt.anchorMin = {0, 0};
        prt.anchorMax = {0.5f, 1};
        prt.sizeDelta = {0, 0};
        auto& button = s.createObject("Button", &panel).addComponent<RectTransform>();
        // Pinned to the panel's bottom right corner. The panel covers the left half, 0 to 500, so
        // the button starts at 500 - 100 = 400.
        button.anchorMin = button.anchorMax = {1, 0};
        button.pivot = {1, 0};
        button.sizeDelta = {100, 40};
    });
    const Rect r = engine.find("Button")->getComponent<RectTransform>()->canvasRect();
    EXPECT_EQ(r, (Rect{400, 0, 100, 40}));
    EXPECT_TRUE(r.contains({450, 20}));
    EXPECT_TRUE(r.contains({500, 40}));  // the border counts
    EXPECT_FALSE(r.contains({501, 20}));
    // Just below the bottom edge at y = 0.
    EXPECT_FALSE(r.contains({450, -1}));
}

}  // namespace
