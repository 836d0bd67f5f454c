/*
 * Checks the smoothing and stepping helpers against reference numbers, exact end points and long
 * runs. The smoothing functions take the velocity by reference and update it, so each test owns a
 * velocity variable and, when it takes several steps, passes the same one back in. The angle tests
 * build on the scalar results, and the vector tests compare with the scalar form or with a line of
 * known length.
 */
#include "shared/smoothing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// One call of SmoothFollow: the inputs, then the returned position and the velocity left behind in
// the reference argument.
struct FollowCase {
    const char* what;
    float current, target, velocity, smoothTime, dt;
    float wantResult, wantVelocity;
};

// Expected values come from an independent double-precision evaluation of the formula.
const FollowCase kFollowCases[] = {
    {"from rest toward 1", 0, 1, 0, 0.2f, 0.02f, 0.0172634062f, 1.63789432f},
    {"moving away, frame step", 10, 0, -5, 0.3f, 1.0f / 60, 9.8694993f, -10.6070186f},
    {"downward from rest", 5, -2, 0, 0.5f, 0.02f, 4.97937002f, -2.06796149f},
    {"velocity against the target", 0.5f, 1, -2, 0.1f, 0.02f, 0.503968254f, 1.87687688f},
    {"zero smoothing time acts as 0.0001", 0, 1, 0, 0, 0.02f, 0.999973474f, 0.529198494f},
    {"negative smoothing time acts as 0.0001", 0, 1, 0, -1, 0.02f, 0.999973474f, 0.529198494f},
    {"overshoot upward clamps and stops", 0, 1, 100, 0.2f, 0.1f, 1, 0},
    {"overshoot downward clamps and stops", -3, -5, -60, 0.2f, 0.1f, -5, 0},
    {"resting on the target stays", 2, 2, 0, 0.2f, 0.02f, 2, 0},
    {"on the target drifting up snaps back", 2, 2, 3, 0.2f, 0.02f, 2, 0},
    {"on the target drifting down snaps back", 2, 2, -3, 0.2f, 0.02f, 2, 0},
    {"zero step leaves everything", 4, 1, 7, 0.2f, 0, 4, 7},
};

TEST(SmoothFollow, MatchesReferenceValues) {
    for (const FollowCase& c : kFollowCases) {
        // A copy, since the function writes to its velocity and the table is const.
        float velocity = c.velocity;
        const float result = SmoothFollow(c.current, c.target, velocity, c.smoothTime, c.dt);
        // The tolerance is absolute up to a magnitude of 1 and relative above it: 1e-5 for a
        // result of 0.5, about 1e-4 for a velocity of -10.6.
        EXPECT_NEAR(result, c.wantResult, 1e-5f * std::max(1.0f, std::fabs(c.wantResult)))
            << c.what;
        EXPECT_NEAR(velocity, c.wantVelocity, 1e-5f * std::max(1.0f, std::fabs(c.wantVelocity)))
            << c.what;
    }
}

// The table allows a small error, so it would accept a result just beside the target. Here both
// the position and the zero velocity must match exactly.
TEST(SmoothFollow, ClampedResultIsExactlyTheTarget) {
    float velocity = 100;
    EXPECT_EQ(SmoothFollow(0.0f, 1.0f, velocity, 0.2f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(SmoothFollow, ApproachesWithoutPassingOverManySteps) {
    float current = 0;
    // Declared outside the loop because each step continues from the velocity the last one left.
    // Resetting it would start every step from rest.
    float velocity = 0;
    for (int i = 0; i < 100; ++i) {
        const float next = SmoothFollow(current, 1.0f, velocity, 0.2f, 0.02f);
        ASSERT_GE(next, current) << "step " << i;
        ASSERT_LE(next, 1.0f) << "step " << i;
        current = next;
    }
    // Two seconds is ten smoothing times: well settled.
    EXPECT_NEAR(current, 1.0f, 1e-3f);
}

// The result is not wrapped back into 0..360. Smoothing time and step equal those of the "from
// rest toward 1" row, so the expected numbers are that row scaled by the turn: 20 degrees gives 20
// * 0.0172634 = 0.345268 on top of 350, and 180 degrees gives 3.10741.
TEST(SmoothFollowAngle, TakesTheShortWayRound) {
    struct Case {
        const char* what;
        float current, target, wantResult, wantVelocity;
    };
    // Same as following the unwrapped target: 350 -> 10 is 350 -> 370, 10 -> 350 is 10 -> -10.
    const Case cases[] = {
        {"up through 360", 350, 10, 350.345268f, 32.7578865f},
        {"down through 0", 10, 350, 9.65473188f, -32.7578865f},
        {"target several turns away", 350, 730, 350.345268f, 32.7578865f},
        {"negative target", 350, -350, 350.345268f, 32.7578865f},
        // Exactly opposite counts as +180, whichever way the target is written.
        {"half a turn written as 180", 0, 180, 3.10741311f, 294.820978f},
        {"half a turn written as -180", 0, -180, 3.10741311f, 294.820978f},
        {"half a turn from 180", 180, 0, 183.107413f, 294.820978f},
        {"just under half a turn goes down", 0, -179, -3.0901497f, -293.183084f},
    };
    for (const Case& c : cases) {
        float velocity = 0;
        const float result = SmoothFollowAngle(c.current, c.target, velocity, 0.2f, 0.02f);
        EXPECT_NEAR(result, c.wantResult, 1e-3f) << c.what;
        EXPECT_NEAR(velocity, c.wantVelocity, 1e-3f) << c.what;
    }
}

TEST(SmoothFollowAngle, SettlesOnTheUnwrappedTarget) {
    float current = 350;
    float velocity = 0;
    // The target is passed as 10 every time, yet the angle settles at 370: once past 360, the
    // short way to 10 still leads upward. 200 steps of 0.02 are 4 seconds, or forty smoothing
    // times.
    for (int i = 0; i < 200; ++i) current = SmoothFollowAngle(current, 10, velocity, 0.1f, 0.02f);
    EXPECT_NEAR(current, 370.0f, 1e-3f);
}

TEST(StepToward, ScalarReachesExactlyOrStepsExactly) {
    struct Case {
        float current, target, maxStep, want;
    };
    // maxStep is a size without direction: 5 toward -5 by 2 gives 3. A step longer than the
    // remaining distance lands on the target, as in 0 to 10 by 12, and a step of 0 moves nothing.
    const Case cases[] = {
        {0, 10, 3, 3},    {0, 10, 10, 10},  {0, 10, 12, 10}, {5, -5, 2, 3},
        {1, 1, 0, 1},     {0, 10, 0, 0},    {-1, -1.5f, 1, -1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepToward(c.current, c.target, c.maxStep), c.want)
            << c.current << " -> " << c.target << " by " << c.maxStep;
    }
}

TEST(StepToward, VectorMovesAlongTheLine) {
    const rh::Vec3 from{1, 1, 1};
    const rh::Vec3 to{4, 5, 1};  // 5 units away along (0.6, 0.8, 0)

    // The limit applies to the distance along the line, not to each axis: 1 + 2 * 0.6 = 2.2 and 1
    // + 2 * 0.8 = 2.6, with z unchanged.
    const rh::Vec3 step = StepToward(from, to, 2);
    EXPECT_FLOAT_EQ(step.x, 2.2f);
    EXPECT_FLOAT_EQ(step.y, 2.6f);
    EXPECT_FLOAT_EQ(step.z, 1.0f);

    // 5 is exactly the distance and 7 is more. Both must give the target itself, so the comparison
    // is exact.
    for (float maxStep : {5.0f, 7.0f}) {
        const rh::Vec3 reached = StepToward(from, to, maxStep);
        EXPECT_EQ(reached.x, to.x);
        EXPECT_EQ(reached.y, to.y);
        EXPECT_EQ(reached.z, to.z);
    }

    // Already there with no step allowed: no division by a zero distance.
    const rh::Vec3 still = StepToward(to, to, 0);
    EXPECT_EQ(still.x, to.x);
    EXPECT_EQ(still.y, to.y);
    EXPECT_EQ(still.z, to.z);
}

TEST(SmoothFollow, VectorKeepsOneVelocityPerComponent) {
    // Three different starting velocities, so each component needs its own entry carried through.
    rh::Vec3 velocity{0, -5, 100};
    const rh::Vec3 result = SmoothFollow(rh::Vec3{0, 10, 0}, rh::Vec3{1, 0, 1}, velocity, 0.2f,
                                         0.02f);
    float vx = 0, vy = -5, vz = 100;
    EXPECT_FLOAT_EQ(result.x, SmoothFollow(0.0f, 1.0f, vx, 0.2f, 0.02f));
    EXPECT_FLOAT_EQ(result.y, SmoothFollow(10.0f, 0.0f, vy, 0.2f, 0.02f));
    EXPECT_FLOAT_EQ(result.z, SmoothFollow(0.0f, 1.0f, vz, 0.2f, 0.02f));
    // These must follow the scalar calls above, which update vx, vy and vz to the values compared
    // here.
    EXPECT_FLOAT_EQ(velocity.x, vx);
    EXPECT_FLOAT_EQ(velocity.y, vy);
    EXPECT_FLOAT_EQ(velocity.z, vz);
    // The components really differ, so a mixed-up index would show.
    EXPECT_NE(result.x, result.y);
}

}  // namespace
