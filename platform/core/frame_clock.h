#pragma once
// The frame time a platform's loop hands to Engine::frame. Normally it is the wall time from one
// frame's start to the next. On the test clock every frame is exactly one sixtieth of a second of
// game time whatever the wall time, so a run under test plays the same on a busy machine as on a
// quiet one: a slow frame slows the whole game down instead of letting it jump ahead.
namespace rh {

class FrameClock {
public:
    static constexpr double kTestFrame = 1.0 / 60.0;

    explicit FrameClock(bool testClock = false) : test_(testClock) {}

    bool testClock() const { return test_; }

    // The time to advance for the frame that starts at `now` (seconds on any monotonic clock).
    // The first frame, and the first after resume(), count one test frame.
    double next(double now) {
        const double dt = test_ || !started_ ? kTestFrame : now - last_;
        last_ = now;
        started_ = true;
        return dt < 0 ? 0 : dt;
    }

    // The loop stood still (a hidden page, a paused window): the time away is not counted.
    void resume() { started_ = false; }

private:
    bool test_ = false;
    bool started_ = false;
    double last_ = 0;
};

}  // namespace rh
