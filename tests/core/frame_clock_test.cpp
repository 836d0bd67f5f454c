// The frame time the loops hand to the engine: wall time between frame starts normally, exactly
// 1/60 s a frame on the test clock however long a frame took, and no jump after a pause.
#include "platform/core/frame_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameClock, FollowsTheWallClockOrStepsSixtiethsOnTheTestClock) {
    // Frame starts of a loaded machine: 16 ms, then 250 ms, then 4 ms.
    const double starts[] = {10.0, 10.016, 10.266, 10.270};
    rh::FrameClock wall, test(true);
    const double wanted[] = {1.0 / 60.0, 0.016, 0.25, 0.004};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(wall.next(starts[i]), wanted[i], 1e-9) << "frame " << i;
        EXPECT_EQ(test.next(starts[i]), 1.0 / 60.0) << "frame " << i;
    }
    EXPECT_FALSE(wall.testClock());
    EXPECT_TRUE(test.testClock());
}

TEST(FrameClock, TimeAwayAfterAResumeIsNotCountedAndTimeNeverRunsBack) {
    rh::FrameClock clock;
    clock.next(1.0);
    clock.next(1.02);
    clock.resume();
    EXPECT_EQ(clock.next(90.0), 1.0 / 60.0);  // hidden for a minute and a half
    EXPECT_NEAR(clock.next(90.01), 0.01, 1e-9);
    EXPECT_EQ(clock.next(89.0), 0.0);  // a clock stepped back
}

}  // namespace
