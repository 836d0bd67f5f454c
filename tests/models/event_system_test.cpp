// The event system routes fingers and the mouse the way a player expects: the topmost element
// gets the touch, a drag stays with the element it began on, held buttons press and release,
// several fingers each drive their own control, and hit points follow the canvas scale.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/on_screen_joystick.h"
#include "platform/kit/touchpad_camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

using namespace rh;
using rh::test::EngineFixture;

namespace {

struct Finger {
    int32_t id;
    TouchPhase phase;
    Vec2 at;
};

class EventSystemTest : public EngineFixture {
public:
    // Screen 1280x720 by default: the canvases' reference size, so canvas and screen pixels match.
    Vec2 screen{1280, 720};

    void useScreen() {
        EventSystem::of(engine).setScreenSource([this] { return screen; });
    }

    GameObject& canvas(Scene& s, const std::string& name, int sortOrder) {
        GameObject& o = s.createObject(name);
        o.addComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // An element of `size` canvas pixels whose centre sits at `centre` (anchored bottom-left).
    GameObject& element(Scene& s, const std::string& name, GameObject& parent, Vec2 centre, Vec2 size) {
        GameObject& o = s.createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        return o;
    }
    Button& button(Scene& s, const std::string& name, GameObject& parent, Vec2 centre, Vec2 size) {
        GameObject& o = element(s, name, parent, centre, size);
        o.addComponent<Image>();
        Button& b = o.addComponent<Button>();
        b.addListener([this, name] { clicks.push_back(name); });
        b.addPressListener([this, name] { presses.push_back(name); });
        b.addReleaseListener([this, name] { releases.push_back(name); });
        return b;
    }
    Button& find(const std::string& name) { return *engine.find(name)->getComponent<Button>(); }

    // One frame of device input: every finger that is down is listed, as backends report them.
    void touchFrame(std::initializer_list<Finger> fingers) {
        RawInputState& raw = engine.rawInput();
        raw.touchCount = 0;
        for (const Finger& f : fingers)
            raw.touches[static_cast<size_t>(raw.touchCount++)] = {f.id, f.phase, {f.at.x, f.at.y}};
        frames(1);
        raw.touchCount = 0;
    }
    void tapAt(Vec2 at) {
        touchFrame({{1, TouchPhase::Began, at}});
        touchFrame({{1, TouchPhase::Ended, at}});
    }
    void mouse(Vec2 at, bool down, bool present = true) {
        RawInputState& raw = engine.rawInput();
        raw.pointerPresent = present;
        raw.pointerPosition = {at.x, at.y};
        raw.setKey(Key::Mouse0, down);
        frames(1);
    }

    std::vector<std::string> clicks, presses, releases;
};

using Names = std::vector<std::string>;

TEST_F(EventSystemTest, TheTopmostElementUnderTheFingerTakesIt) {
    struct Case {
        const char* what;
        std::function<void(EventSystemTest&, Scene&)> build;
        Names clicked;
    };
    const Vec2 middle{640, 360};
    const std::vector<Case> cases = {
        {"a higher canvas wins over a lower one built later",
         [](EventSystemTest& t, Scene& s) {
             t.button(s, "Over", t.canvas(s, "Front", 5), {640, 360}, {100, 100});
             t.button(s, "Under", t.canvas(s, "Back", 0), {640, 360}, {300, 200});
         },
         {"Over"}},
        {"sort order, not building order, decides",
         [](EventSystemTest& t, Scene& s) {
             t.button(s, "Over", t.canvas(s, "Front", -1), {640, 360}, {100, 100});
             t.button(s, "Under", t.canvas(s, "Back", 0), {640, 360}, {300, 200});
         },
         {"Under"}},
        {"equal sort orders: the canvas drawn later",
         [](EventSystemTest& t, Scene& s) {
             t.button(s, "First", t.canvas(s, "A", 0), {640, 360}, {100, 100});
             t.button(s, "Second", t.canvas(s, "B", 0), {640, 360}, {100, 100});
         },
         {"Second"}},
        {"overlapping siblings: the later one is drawn on top",
         [](EventSystemTest& t, Scene& s) {
             GameObject& c = t.canvas(s, "C", 0);
             t.button(s, "Early", c, {640, 360}, {300, 200});
             t.button(s, "Late", c, {600, 360}, {100, 100});
         },
         {"Late"}},
        {"a picture on a button passes its touch to the button",
         [](EventSystemTest& t, Scene& s) {
             GameObject& c = t.canvas(s, "C", 0);
             Button& b = t.button(s, "Framed", c, {640, 360}, {200, 100});
             t.element(s, "Icon", b.gameObject(), {100, 50}, {40, 40}).addComponent<Image>();
         },
         {"Framed"}},
        {"a dialog's panel covers the button behind it",
         [](EventSystemTest& t, Scene& s) {
             GameObject& c = t.canvas(s, "C", 0);
             t.button(s, "Behind", c, {640, 360}, {200, 100});
             t.element(s, "Panel", c, {640, 360}, {800, 400}).addComponent<Image>();
         },
         {}},
        {"a picture that is not a raycast target lets it through",
         [](EventSystemTest& t, Scene& s) {
             GameObject& c = t.canvas(s, "C", 0);
             t.button(s, "Behind", c, {640, 360}, {200, 100});
             t.element(s, "Glow", c, {640, 360}, {800, 400}).addComponent<Image>().raycastTarget = false;
         },
         {"Behind"}},
        {"an inactive overlay is not there",
         [](EventSystemTest& t, Scene& s) {
             GameObject& c = t.canvas(s, "C", 0);
             t.button(s, "Behind", c, {640, 360}, {200, 100});
             GameObject& panel = t.element(s, "Panel", c, {640, 360}, {800, 400});
             panel.addComponent<Image>();
             panel.setActive(false);
         },
         {"Behind"}},
        {"a group that takes no pointers lets them through to what lies behind it",
         [](EventSystemTest& t, Scene& s) {
             GameObject& c = t.canvas(s, "C", 0);
             t.button(s, "Behind", c, {640, 360}, {200, 100});
             GameObject& group = t.element(s, "Faded", c, {640, 360}, {800, 400});
             group.addComponent<CanvasGroup>().takesPointers = false;
             t.button(s, "Hidden", group, {400, 200}, {200, 100});
         },
         {"Behind"}},
        {"a group that takes pointers hands them to its buttons",
         [](EventSystemTest& t, Scene& s) {
             GameObject& c = t.canvas(s, "C", 0);
             t.button(s, "Behind", c, {640, 360}, {200, 100});
             GameObject& group = t.element(s, "Shown", c, {640, 360}, {800, 400});
             group.addComponent<CanvasGroup>().alpha = 0.3f;
             t.button(s, "Inside", group, {400, 200}, {200, 100});
         },
         {"Inside"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        loadScene([&](Scene& s) { c.build(*this, s); });
        useScreen();
        tapAt(middle);
        EXPECT_EQ(clicks, c.clicked);
    }
}

TEST_F(EventSystemTest, FingersAreCountedAndTheMouseIsNot) {
    loadScene([&](Scene& s) { button(s, "B", canvas(s, "C", 0), {640, 360}, {200, 100}); });
    useScreen();
    EventSystem& events = EventSystem::of(engine);
    const uint64_t start = events.touchesBegun();
    mouse({640, 360}, true);
    mouse({640, 360}, false);
    EXPECT_EQ(events.touchesBegun(), start);
    tapAt({10, 10});  // on nothing: still a finger on the screen
    events.scriptedTap({640, 360});
    frames(1);
    EXPECT_EQ(events.touchesBegun(), start + 2);
}

TEST_F(EventSystemTest, ADisabledButtonRefusesAndStillCoversWhatIsBehindIt) {
    loadScene([this](Scene& s) {
        GameObject& c = canvas(s, "C", 0);
        button(s, "Behind", c, {640, 360}, {300, 200});
        button(s, "Locked", c, {640, 360}, {100, 100}).interactable = false;
    });
    useScreen();
    touchFrame({{1, TouchPhase::Began, {640, 360}}});
    EXPECT_FALSE(find("Locked").held);
    touchFrame({{1, TouchPhase::Ended, {640, 360}}});
    EXPECT_EQ(clicks, Names{});
    EXPECT_EQ(presses, Names{});
    EXPECT_EQ(releases, Names{});
}

TEST_F(EventSystemTest, ButtonsPressOnDownReleaseOnLiftAndClickOnlyWhenLiftedOverThem) {
    loadScene([this](Scene& s) { button(s, "Fire", canvas(s, "C", 0), {200, 200}, {100, 100}); });
    useScreen();
    Button& fire = find("Fire");

    // Down on it: pressed and held, no click yet.
    touchFrame({{1, TouchPhase::Began, {200, 200}}});
    EXPECT_TRUE(fire.held);
    EXPECT_EQ(presses, Names{"Fire"});
    EXPECT_EQ(clicks, Names{});
    // Dragged off and lifted outside: released, not clicked.
    touchFrame({{1, TouchPhase::Moved, {600, 500}}});
    EXPECT_TRUE(fire.held);
    touchFrame({{1, TouchPhase::Ended, {600, 500}}});
    EXPECT_FALSE(fire.held);
    EXPECT_EQ(releases, Names{"Fire"});
    EXPECT_EQ(clicks, Names{});

    // Dragged off and back before lifting: that is still a click.
    touchFrame({{2, TouchPhase::Began, {190, 210}}});
    touchFrame({{2, TouchPhase::Moved, {600, 500}}});
    touchFrame({{2, TouchPhase::Moved, {230, 180}}});
    touchFrame({{2, TouchPhase::Ended, {230, 180}}});
    EXPECT_EQ(clicks, Names{"Fire"});

    // Down and up within one frame, as a quick tap arrives: exactly one click.
    touchFrame({{3, TouchPhase::Began, {200, 200}}, {3, TouchPhase::Ended, {200, 200}}});
    EXPECT_EQ(clicks, (Names{"Fire", "Fire"}));
    // A finger sliding onto the button from elsewhere does not press or click it.
    touchFrame({{4, TouchPhase::Began, {600, 500}}});
    touchFrame({{4, TouchPhase::Moved, {200, 200}}});
    touchFrame({{4, TouchPhase::Ended, {200, 200}}});
    EXPECT_EQ(clicks, (Names{"Fire", "Fire"}));
    EXPECT_EQ(presses.size(), 3u);
    EXPECT_EQ(releases.size(), 3u);
}

TEST_F(EventSystemTest, AHoldLetsGoWhenTheFingerIsLostOrTheButtonGoesAway) {
    loadScene([this](Scene& s) {
        GameObject& c = canvas(s, "C", 0);
        button(s, "Fire", c, {200, 200}, {100, 100});
        button(s, "Rise", c, {500, 200}, {100, 100});
    });
    useScreen();
    // The device stops listing a finger without its end (the app lost the touch).
    touchFrame({{1, TouchPhase::Began, {200, 200}}});
    touchFrame({});
    EXPECT_FALSE(find("Fire").held);
    EXPECT_EQ(releases, Names{"Fire"});
    // The control is hidden under a held finger (a dialog opens): released, never clicked later.
    Button& rise = find("Rise");
    touchFrame({{2, TouchPhase::Began, {500, 200}}});
    EXPECT_TRUE(rise.held);
    rise.gameObject().setActive(false);
    touchFrame({{2, TouchPhase::Stationary, {500, 200}}});
    EXPECT_FALSE(rise.held);
    EXPECT_EQ(releases, (Names{"Fire", "Rise"}));
    rise.gameObject().setActive(true);
    touchFrame({{2, TouchPhase::Ended, {500, 200}}});
    EXPECT_EQ(clicks, Names{});
    EXPECT_EQ(releases.size(), 2u);
}

TEST_F(EventSystemTest, SeveralFingersEachDriveTheirOwnControl) {
    OnScreenJoystick* stick = nullptr;
    TouchpadCamera* pad = nullptr;
    GameObject* view = nullptr;
    loadScene([&](Scene& s) {
        GameObject& c = canvas(s, "HUD", 0);
        pad = &element(s, "Pad", c, {960, 360}, {640, 720}).addComponent<TouchpadCamera>();
        stick = &element(s, "Stick", c, {170, 170}, {220, 220}).addComponent<OnScreenJoystick>();
        stick->movementRange = 100;
        button(s, "Fire", c, {1150, 150}, {160, 160});
        view = &s.createObject("View");
        pad->origin = view;
    });
    useScreen();
    touchFrame({{7, TouchPhase::Began, {170, 170}},
                {8, TouchPhase::Began, {1150, 150}},
                {9, TouchPhase::Began, {800, 400}}});
    EXPECT_FALSE(stick->joystickUp);
    EXPECT_TRUE(find("Fire").held);
    // The stick follows its finger from its centre, even beyond its own rectangle; the pad turns
    // by the distance its finger moved; fire stays held.
    touchFrame({{7, TouchPhase::Moved, {170, 420}},
                {8, TouchPhase::Stationary, {1150, 150}},
                {9, TouchPhase::Moved, {900, 400}}});
    EXPECT_FLOAT_EQ(stick->verticalJoyStick_Movement, 1);
    EXPECT_FLOAT_EQ(stick->horizontalJoyStick_Movement, 0);
    EXPECT_TRUE(find("Fire").held);
    // 100 canvas pixels at RotationSpeed 15 and 0.01 degrees per pixel per unit: 15 degrees.
    EXPECT_NEAR(view->transform().localEulerAngles().y, 15, 1e-3);
    touchFrame({{7, TouchPhase::Moved, {120, 170}},
                {8, TouchPhase::Ended, {1150, 150}},
                {9, TouchPhase::Stationary, {900, 400}}});
    EXPECT_FLOAT_EQ(stick->horizontalJoyStick_Movement, -0.5f);
    EXPECT_FLOAT_EQ(stick->verticalJoyStick_Movement, 0);
    EXPECT_EQ(clicks, Names{"Fire"});
    EXPECT_NEAR(view->transform().localEulerAngles().y, 15, 1e-3);  // a resting finger turns nothing
    touchFrame({{7, TouchPhase::Ended, {120, 170}}, {9, TouchPhase::Ended, {900, 400}}});
    EXPECT_TRUE(stick->joystickUp);
    EXPECT_EQ(EventSystem::of(engine).heldPointers(), 0);
}

TEST_F(EventSystemTest, TheMouseHoversAndActsAsOneFinger) {
    loadScene([this](Scene& s) {
        GameObject& c = canvas(s, "C", 0);
        button(s, "Play", c, {200, 200}, {100, 100});
        button(s, "Quit", c, {500, 200}, {100, 100}).interactable = false;
    });
    useScreen();
    Button& play = find("Play");
    mouse({200, 200}, false);
    EXPECT_TRUE(play.hovered);
    mouse({500, 200}, false);
    EXPECT_FALSE(play.hovered);
    EXPECT_FALSE(find("Quit").hovered);  // a disabled button keeps its disabled look
    mouse({210, 190}, false);
    mouse({210, 190}, true);
    EXPECT_TRUE(play.held && play.hovered);
    mouse({210, 190}, false);
    EXPECT_EQ(clicks, Names{"Play"});
    // The pointer leaving the window: nothing hovered; a press lost that way does not click.
    mouse({210, 190}, true);
    mouse({0, 0}, false, false);
    EXPECT_FALSE(play.hovered || play.held);
    EXPECT_EQ(clicks, Names{"Play"});
}

TEST_F(EventSystemTest, ASliderTakesTheValueUnderTheFinger) {
    Slider* slider = nullptr;
    loadScene([&](Scene& s) {
        GameObject& track = element(s, "Volume", canvas(s, "C", 0), {640, 360}, {400, 40});
        slider = &track.addComponent<Slider>();
        slider->minValue = 10;
        slider->maxValue = 20;
    });
    useScreen();
    std::vector<float> heard;
    slider->addListener([&](float v) { heard.push_back(v); });
    // The track runs from x 440 (min) to 840 (max).
    touchFrame({{1, TouchPhase::Began, {540, 360}}});
    EXPECT_FLOAT_EQ(slider->value(), 12.5f);
    touchFrame({{1, TouchPhase::Moved, {740, 500}}});  // off the track vertically: still dragging
    EXPECT_FLOAT_EQ(slider->value(), 17.5f);
    touchFrame({{1, TouchPhase::Moved, {1200, 360}}});
    EXPECT_FLOAT_EQ(slider->value(), 20);
    touchFrame({{1, TouchPhase::Ended, {1200, 360}}});
    EXPECT_EQ(heard, (std::vector<float>{12.5f, 17.5f, 20}));
    slider->interactable = false;
    tapAt({440, 360});
    EXPECT_FLOAT_EQ(slider->value(), 20);
}

TEST_F(EventSystemTest, TheWholeSliderHandleWithAThumbsMarginTakesTheFinger) {
    // A 400x40 track from x 440 (min) to 840 (max) at y 340..380. Its handle is 32 across,
    // centred where the value lies; a finger takes it within an 88-pixel square about its centre
    // (the handle and a 16-pixel margin, at least a thumb), so at either end it reaches 44 past
    // the track and 4 above and below it.
    Slider* slider = nullptr;
    loadScene([&](Scene& s) {
        GameObject& c = canvas(s, "C", 0);
        // Something behind the track's ends that a finger missing the handle would reach.
        element(s, "Behind", c, {640, 360}, {1200, 300}).addComponent<Image>();
        GameObject& track = element(s, "Volume", c, {640, 360}, {400, 40});
        slider = &track.addComponent<Slider>();
        slider->minValue = 10;
        slider->maxValue = 20;
    });
    useScreen();
    EventSystem& events = EventSystem::of(engine);
    struct Case {
        float value;
        Vec2 canvasPoint;
        bool onSlider;
    };
    const Case cases[] = {
        // Full: the handle's centre is the track's right end.
        {20, {840, 360}, true},
        {20, {843, 360}, true},   // 3 pixels right of the centre
        {20, {856, 360}, true},   // the handle's right edge
        {20, {884, 360}, true},   // the margin's right edge
        {20, {885, 360}, false},
        {20, {840, 404}, true},   // the margin's top and bottom edges
        {20, {840, 316}, true},
        {20, {840, 405}, false},
        {20, {884, 404}, true},   // its corner
        {20, {700, 383}, false},  // above the track away from the handle: only the track counts
        {20, {700, 380}, true},
        // Empty: the same at the left end.
        {10, {440, 360}, true},
        {10, {396, 360}, true},
        {10, {395, 360}, false},
        {10, {840, 360}, true},   // the track's far end, handle or not
        {10, {841, 360}, false},
    };
    // The same canvas points on a desktop window and on phones of device scale 2 and 3, where
    // a canvas pixel is a fraction of a screen pixel more or less.
    for (const Vec2 size : {Vec2{1280, 720}, Vec2{1688, 780}, Vec2{2532, 1170}}) {
        screen = size;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " value " +
                         std::to_string(c.value) + " at " + std::to_string(c.canvasPoint.x) + "," +
                         std::to_string(c.canvasPoint.y));
            slider->setValueWithoutNotify(c.value);
            Canvas& canvas = *engine.find("C")->getComponent<Canvas>();
            canvas.fitScreen(size);
            const EventSystem::Hit hit = events.hitTest(canvas.toScreen(c.canvasPoint));
            EXPECT_EQ(hit.target == slider, c.onSlider);
            if (!c.onSlider) {
                EXPECT_EQ(hit.element, engine.find("Behind"));
            }
        }
    }

    // Taken 3 pixels right of its centre at full, the handle stays where it is, then follows the
    // finger by the finger's own movement: 100 pixels left is a quarter of the range.
    screen = {1280, 720};
    slider->setValueWithoutNotify(20);
    std::vector<float> heard;
    slider->addListener([&](float v) { heard.push_back(v); });
    touchFrame({{1, TouchPhase::Began, {843, 360}}});
    EXPECT_FLOAT_EQ(slider->value(), 20);
    touchFrame({{1, TouchPhase::Moved, {743, 395}}});
    EXPECT_FLOAT_EQ(slider->value(), 17.5f);
    touchFrame({{1, TouchPhase::Ended, {743, 395}}});
    EXPECT_EQ(heard, std::vector<float>{17.5f});
}

TEST_F(EventSystemTest, HitPointsFollowTheCanvasScaleAtEveryScreenSize) {
    // A 100x50 button 20 pixels in from the bottom-right corner of a 1280x720 canvas. Its screen
    // rectangle, worked out by hand from the half-width, half-height matched scale:
    //   1920x1080: scale 1.5,    x 1740..1890,  y 30..105
    //   800x600:   scale 0.7217, x 713.4..785.6, y 14.4..50.5
    //   844x390 (a 390x844 phone on its side): scale 0.5976, x 772.3..832.0, y 12.0..41.8
    struct Case {
        Vec2 screen;
        Vec2 inside;
        std::vector<Vec2> outside;
    };
    const std::vector<Case> cases = {
        {{1920, 1080}, {1815, 67}, {{1730, 67}, {1900, 67}, {1815, 25}, {1815, 110}}},
        {{800, 600}, {750, 32}, {{705, 32}, {790, 32}, {750, 10}, {750, 55}}},
        {{844, 390}, {802, 27}, {{765, 27}, {838, 27}, {802, 8}, {802, 45}}},
    };
    loadScene([this](Scene& s) {
        GameObject& c = canvas(s, "C", 0);
        GameObject& o = s.createObject("Corner", &c);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {1, 0};
        rt.anchoredPosition = {-20, 20};
        rt.sizeDelta = {100, 50};
        o.addComponent<Button>().addListener([this] { clicks.push_back("Corner"); });
    });
    useScreen();
    EventSystem& events = EventSystem::of(engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        screen = c.screen;
        clicks.clear();
        tapAt(c.inside);
        EXPECT_EQ(clicks, Names{"Corner"});
        for (Vec2 p : c.outside) {
            tapAt(p);
            EXPECT_EQ(events.hitTest(p).element, nullptr) << p.x << "," << p.y;
        }
        EXPECT_EQ(clicks, Names{"Corner"});
        // The scripted path lands where a finger would: the element's centre on this screen.
        auto centre = events.screenPoint(*engine.find("Corner"), {0.5f, 0.5f});
        ASSERT_TRUE(centre.has_value());
        events.scriptedTap(*centre);
        frames(1);
        EXPECT_EQ(clicks, (Names{"Corner", "Corner"}));
    }
}

TEST_F(EventSystemTest, ScriptedFingersAreHeldUntilLiftedAndBadPositionsAreIgnored) {
    loadScene([this](Scene& s) { button(s, "Fire", canvas(s, "C", 0), {200, 200}, {100, 100}); });
    useScreen();
    EventSystem& events = EventSystem::of(engine);
    int32_t finger = events.scriptedDown({200, 200});
    EXPECT_FALSE(find("Fire").held);  // routed in the next input phase, not at once
    frames(3);
    EXPECT_TRUE(find("Fire").held);
    EXPECT_EQ(events.owner(finger), &find("Fire"));
    EXPECT_EQ(engine.rawInput().touchCount, 0);  // the raw state is the device's again afterwards
    events.scriptedUp(finger);
    frames(1);
    EXPECT_FALSE(find("Fire").held);
    EXPECT_EQ(clicks, Names{"Fire"});
    EXPECT_FALSE(events.scriptedHeld(finger));

    const float nan = std::nanf("");
    touchFrame({{5, TouchPhase::Began, {nan, 200}}});
    touchFrame({{5, TouchPhase::Began, {nan, 200}}});
    EXPECT_EQ(loggedCount("EventSystem: a touch at a position that is not a number was ignored"), 1);
    EXPECT_EQ(presses, Names{"Fire"});
}

// Routing runs every frame on every target: once warm, a held finger dragging the stick, another
// resting on a button and the mouse hovering cost no allocation.
TEST_F(EventSystemTest, WarmFramesWithFingersAndAHoveringMouseAllocateNothing) {
    loadScene([this](Scene& s) {
        GameObject& c = canvas(s, "HUD", 0);
        element(s, "Stick", c, {170, 170}, {220, 220}).addComponent<OnScreenJoystick>();
        GameObject& fire = element(s, "Fire", c, {1150, 150}, {160, 160});
        fire.addComponent<Image>();
        fire.addComponent<Button>();
        canvas(s, "Dialogs", 10);
    });
    useScreen();
    RawInputState& raw = engine.rawInput();
    raw.pointerPresent = true;
    raw.touchCount = 2;
    raw.touches[0] = {1, TouchPhase::Began, {170, 170}};
    raw.touches[1] = {2, TouchPhase::Began, {1150, 150}};
    frames(1);
    auto step = [&](int i) {
        raw.touches[0] = {1, TouchPhase::Moved, {170.0f + static_cast<float>(i % 50), 200}};
        raw.touches[1] = {2, TouchPhase::Stationary, {1150, 150}};
        raw.pointerPosition = {static_cast<float>(600 + (i % 2) * 550), 150};  // on and off the button
        frames(1);
    };
    for (int i = 0; i < 10; ++i) step(i);
    const long before = rh::test::allocationCount();
    for (int i = 0; i < 60; ++i) step(i);
    EXPECT_EQ(rh::test::allocationCount() - before, 0);
    EXPECT_EQ(EventSystem::of(engine).heldPointers(), 2);
    EXPECT_TRUE(engine.find("Fire")->getComponent<Button>()->held);
}

}  // namespace
