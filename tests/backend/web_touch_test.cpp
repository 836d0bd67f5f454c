// The browser's fingers and back presses as the raw input the event system reads: ids, phases
// and positions per frame, and several fingers each keeping the control it went down on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/web/logic/back_button.h"
#include "platform/backend/web/logic/touch_tracker.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

namespace {

using namespace rh;
using rh::web::TouchTracker;
using Event = TouchTracker::Event;

struct Seen {
    int32_t id;
    TouchPhase phase;
    float x, y;
    bool operator==(const Seen&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Seen& s) {
        return os << "{" << s.id << "," << static_cast<int>(s.phase) << "," << s.x << "," << s.y << "}";
    }
};

std::vector<Seen> frame(TouchTracker& t) {
    RawInputState raw;
    raw.touchCount = 3;  // whatever was there before is replaced
    t.fill(raw);
    std::vector<Seen> out;
    for (int i = 0; i < raw.touchCount; ++i) {
        const TouchPoint& p = raw.touches[static_cast<size_t>(i)];
        out.push_back({p.id, p.phase, p.position.x, p.position.y});
    }
    return out;
}

constexpr auto B = TouchPhase::Began, M = TouchPhase::Moved, S = TouchPhase::Stationary, E = TouchPhase::Ended,
               C = TouchPhase::Canceled;

// A phone held landscape at device pixel ratio 3: 844 x 390 CSS pixels, 2532 x 1170 drawn.
class TouchTrackerTest : public testing::Test {
protected:
    TouchTrackerTest() { t.setSizes(844, 390, 2532, 1170); }
    TouchTracker t;
};

TEST_F(TouchTrackerTest, PositionsBecomeFramebufferPixelsFromTheBottomLeft) {
    t.onTouch(Event::Start, 7, 0, 0);
    t.onTouch(Event::Start, 8, 844, 390);
    t.onTouch(Event::Start, 9, 100.5f, 300);
    EXPECT_EQ(frame(t), (std::vector<Seen>{{0, B, 0, 1170}, {1, B, 2532, 0}, {2, B, 301.5f, 270}}));
}

TEST_F(TouchTrackerTest, FingersKeepSmallStableIdsAndEveryEventOfAFrameIsReported) {
    t.onTouch(Event::Start, 1000, 10, 10);  // the joystick thumb
    t.onTouch(Event::Start, 1001, 800, 10);  // the touch pad
    EXPECT_EQ(frame(t), (std::vector<Seen>{{0, B, 30, 1140}, {1, B, 2400, 1140}}));

    // Moves within a frame fold into the last; a finger held still is stationary; a quick tap
    // in between downs and lifts in one frame, with an id of its own.
    t.onTouch(Event::Move, 1000, 20, 10);
    t.onTouch(Event::Move, 1000, 30, 20);
    t.onTouch(Event::Start, 1002, 400, 200);
    t.onTouch(Event::End, 1002, 400, 200);
    EXPECT_EQ(frame(t), (std::vector<Seen>{{0, M, 90, 1110}, {1, S, 2400, 1140}, {2, B, 1200, 570}, {2, E, 1200, 570}}));

    // The thumb lifts and a new finger goes down in the same frame: the lifted id is still being
    // reported, so the new finger may not take it yet; the next one may.
    t.onTouch(Event::End, 1000, 30, 20);
    t.onTouch(Event::Start, 1003, 50, 50);
    EXPECT_EQ(frame(t), (std::vector<Seen>{{0, E, 90, 1110}, {1, S, 2400, 1140}, {2, B, 150, 1020}}));
    t.onTouch(Event::Start, 1000, 60, 60);  // browsers reuse identifiers
    EXPECT_EQ(frame(t), (std::vector<Seen>{{1, S, 2400, 1140}, {2, S, 150, 1020}, {0, B, 180, 990}}));
    EXPECT_EQ(t.fingersDown(), 3);
}

TEST_F(TouchTrackerTest, StrayEventsHiddenPagesAndCrowdedFramesLoseNothingThatMatters) {
    t.onTouch(Event::Move, 5, 1, 1);  // went down somewhere else on the page
    t.onTouch(Event::End, 5, 1, 1);
    EXPECT_TRUE(frame(t).empty());

    t.onTouch(Event::Start, 1, 10, 10);
    t.onTouch(Event::Start, 1, 20, 10);  // a second start without an end: a move
    EXPECT_EQ(frame(t), (std::vector<Seen>{{0, B, 30, 1140}, {0, M, 60, 1140}}));
    t.onTouch(Event::Cancel, 1, 20, 10);
    EXPECT_EQ(frame(t), (std::vector<Seen>{{0, C, 60, 1140}}));

    t.onTouch(Event::Start, 2, 10, 10);
    frame(t);
    t.cancelAll();
    EXPECT_EQ(frame(t), (std::vector<Seen>{{0, C, 30, 1140}}));
    EXPECT_EQ(t.fingersDown(), 0);

    for (int i = 0; i < 12; ++i) t.onTouch(Event::Start, 100 + i, 0, 0);
    EXPECT_EQ(frame(t).size(), kMaxTouches);
}

TEST_F(TouchTrackerTest, AWarmFrameAllocatesNothing) {
    RawInputState raw;
    auto play = [&] {
        for (int finger = 0; finger < 3; ++finger) t.onTouch(Event::Start, 40 + finger, 10, 10);
        t.fill(raw);
        for (int finger = 0; finger < 3; ++finger) {
            t.onTouch(Event::Move, 40 + finger, 20, 20);
            t.onTouch(Event::End, 40 + finger, 20, 20);
        }
        t.fill(raw);
    };
    play();
    const long before = rh::test::allocationCount();
    play();
    EXPECT_EQ(rh::test::allocationCount() - before, 0);
    EXPECT_EQ(raw.touchCount, 6);
}

TEST(BackButtonTest, EachPressIsAFreshKeyDownAndABurstIsCut) {
    rh::web::BackButton back;
    for (int i = 0; i < 5; ++i) back.press();
    std::string frames;
    for (int i = 0; i < 8; ++i) {
        RawInputState raw;
        back.apply(raw);
        frames += raw.key(Key::Escape) ? 'X' : '.';
    }
    EXPECT_EQ(frames, "X.X.X...");
}

// Two fingers through the tracker and the event system: each button is held by its own finger,
// and lifting one leaves the other held.
class TouchRoutingTest : public rh::test::EngineFixture {
protected:
    Button& button(Scene& s, GameObject& canvas, const std::string& name, Vec2 centre) {
        GameObject& o = s.createObject(name, &canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = {200, 200};
        o.addComponent<Image>();
        Button& b = o.addComponent<Button>();
        b.addPressListener([this, name] { events.push_back(name + " down"); });
        b.addReleaseListener([this, name] { events.push_back(name + " up"); });
        return b;
    }
    void step() {
        tracker.fill(engine.rawInput());
        frames(1);
    }
    TouchTracker tracker;
    std::vector<std::string> events;
};

TEST_F(TouchRoutingTest, TwoFingersHoldTwoButtonsAtOnce) {
    // The canvas's reference size on a 1280 x 720 drawing buffer shown at 640 x 360 CSS pixels.
    EventSystem::of(engine).setScreenSource([] { return Vec2{1280, 720}; });
    tracker.setSizes(640, 360, 1280, 720);
    loadScene([this](Scene& s) {
        GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<Canvas>();
        button(s, canvas, "fire", {1100, 200});
        button(s, canvas, "jump", {200, 200});
    });
    tracker.onTouch(Event::Start, 11, 550, 260);  // (1100, 200) in the canvas
    step();
    tracker.onTouch(Event::Start, 12, 100, 260);
    tracker.onTouch(Event::Move, 11, 560, 250);
    step();
    tracker.onTouch(Event::End, 12, 100, 260);
    step();
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"fire down", "jump down", "jump up"}));
    tracker.onTouch(Event::End, 11, 560, 250);
    step();
    EXPECT_EQ(events.back(), "fire up");
}

}  // namespace
