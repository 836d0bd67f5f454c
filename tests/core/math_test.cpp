/*
 * Checks scalar, vector, quaternion, Euler angle and pose functions against values worked out by
 * hand and against each other. The axes are x right, y up and z forward, and angles are in
 * degrees. Helpers return a GoogleTest result that prints both values and compare within a
 * tolerance. Rotations are compared by the angle between them, because one orientation has two
 * quaternions and many Euler triples.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace rh {
namespace {

::testing::AssertionResult nearVec(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
    // A NaN component fails here, as NaN <= tol is false. The tolerance is absolute and applies
    // per axis, so it suits values of modest size.
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

// Same rotation (q and -q alike), within tolDegrees.
::testing::AssertionResult sameRotation(Quat actual, Quat expected, float tolDegrees = 0.02f) {
    const float a = angle(actual, expected);
    if (std::isfinite(a) && a <= tolDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is " << a << " degrees away from " << expected;
}

// Angles compared around the circle, so 359.99999 and 0 agree.
::testing::AssertionResult sameAngles(Vec3 actual, Vec3 expected, float tol = 1e-3f) {
    if (std::fabs(deltaAngle(actual.x, expected.x)) <= tol &&
        std::fabs(deltaAngle(actual.y, expected.y)) <= tol &&
        std::fabs(deltaAngle(actual.z, expected.z)) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

::testing::AssertionResult inEulerRange(Vec3 e) {
    for (float a : {e.x, e.y, e.z}) {
        // Written as a negated range test so that NaN, which fails both comparisons, is rejected
        // too; a < 0 || a >= 360 would let it pass.
        if (!(a >= 0.0f && a < 360.0f)) {
            return ::testing::AssertionFailure() << e << " has a component outside [0, 360)";
        }
    }
    return ::testing::AssertionSuccess();
}

// ---- Scalars ----------------------------------------------------------------------------------

TEST(MathScalar, DeltaAngleIsShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    // Results lie above -180 and go up to 180, so a half turn comes out as +180 even from 0 to
    // -180. From 0 to 181 is shorter backwards, hence -179. Whole turns drop out: 1000 to 10 is
    // -990, and adding 1080 leaves 90.
    const std::vector<Case> cases = {
        {10, 350, -20}, {350, 10, 20},  {0, 180, 180},   {0, -180, 180}, {0, 540, 180},
        {180, 0, 180},  {0, 0, 0},      {90, -90, 180},  {-720, 30, 30}, {0, 181, -179},
        {0, 179, 179},  {45, 45.5f, 0.5f}, {1000, 10, 90},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(deltaAngle(c.current, c.target), c.expected)
            << "deltaAngle(" << c.current << ", " << c.target << ")";
    }
}

TEST(MathScalar, RepeatAndPingPongStayInRange) {
    EXPECT_FLOAT_EQ(repeat(370.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(repeat(360.0f, 360.0f), 0.0f);
    EXPECT_FLOAT_EQ(repeat(2.5f, 1.0f), 0.5f);
    // Tiny negatives must not come back as the length itself.
    EXPECT_LT(repeat(-1e-6f, 360.0f), 360.0f);
    // Near 360 neighbouring floats are about 0.00003 apart, so -1e-6 + 360 rounds to 360 itself,
    // which lies just outside the range.
    EXPECT_GE(repeat(-1e-6f, 360.0f), 0.0f);
    EXPECT_FLOAT_EQ(repeat(5.0f, 0.0f), 0.0f);

    // With length 2 the value climbs to 2 and returns with a period of 4: 3 is one past the top
    // and gives 1.
    EXPECT_FLOAT_EQ(pingPong(0.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(pingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(pingPong(4.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(pingPong(-1.0f, 2.0f), 1.0f);
}

TEST(MathScalar, MoveTowardsLandsWithoutOvershoot) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    const std::vector<Case> cases = {
        {0, 10, 3, 3},  {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5},
        {0, 10, 10, 10}, {0, -4, 1.5f, -1.5f}, {0, 10, -1, -1},  // negative step backs away
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.expected)
            << "moveTowards(" << c.current << ", " << c.target << ", " << c.maxDelta << ")";
    }

    // Repeated steps reach the target exactly, so gameplay can compare with ==.
    float v = 0.0f;
    // 0.3 has no exact float form, so plain adding would miss 1. Once the remaining distance fits
    // within a step, here at the fourth, the target itself must come back, and later steps stay
    // there.
    for (int i = 0; i < 10; ++i) v = moveTowards(v, 1.0f, 0.3f);
    EXPECT_EQ(v, 1.0f);

    Vec3 p{};
    for (int i = 0; i < 10; ++i) p = moveTowards(p, Vec3{3, 4, 0}, 1.0f);
    // Compared as plain floats, because Vec3's own == allows for drift and would not prove an
    // exact landing.
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(p.y, 4.0f);
    EXPECT_TRUE(nearVec(moveTowards(Vec3{}, Vec3{3, 4, 0}, 2.5f), Vec3{1.5f, 2.0f, 0}));
}

TEST(MathScalar, ClampLerpSignAndFriends) {
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(lerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(inverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(inverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(inverseLerp(5.0f, 5.0f, 7.0f), 0.0f);  // empty range, no NaN
    EXPECT_FLOAT_EQ(clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(clamp01(-2.0f), 0.0f);
    EXPECT_EQ(sign(0.0f), 1.0f);
    EXPECT_EQ(sign(-0.001f), -1.0f);
    EXPECT_EQ(sign(3.0f), 1.0f);
    // The short way from 350 to 10 is +20, and half of it gives 360. The result is not wrapped
    // back to 0.
    EXPECT_NEAR(lerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_FLOAT_EQ(moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(kDeg2Rad * 180.0f, kPi);
    EXPECT_NEAR(kRad2Deg * kPi, 180.0f, 1e-4f);

    // The tolerance has to grow with the values: 0.5 is accepted at a million, while 0.001 is too
    // much at 1. Near zero a purely relative measure would shrink to nothing, so 1e-8 needs a
    // small fixed allowance to equal 0.
    EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(approximately(1e-8f, 0.0f));
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_FALSE(approximately(0.0f, 1e-4f));
}

// ---- Vectors ----------------------------------------------------------------------------------

TEST(MathVector, BasicsAndFrame) {
    EXPECT_EQ(cross(Vec3::right(), Vec3::up()), Vec3::forward());
    EXPECT_EQ(cross(Vec3::up(), Vec3::forward()), Vec3::right());
    EXPECT_FLOAT_EQ(dot(Vec3{1, 2, 3}, Vec3{4, -5, 6}), 12.0f);
    EXPECT_FLOAT_EQ(length(Vec3{2, 3, 6}), 7.0f);
    EXPECT_FLOAT_EQ(sqrLength(Vec3{2, 3, 6}), 49.0f);
    EXPECT_FLOAT_EQ(distance(Vec3{1, 1, 1}, Vec3{1, 4, 5}), 5.0f);
    EXPECT_EQ((Vec3{1, 2, 3} * 2.0f), (Vec3{2, 4, 6}));
    EXPECT_EQ((2.0f * Vec3{1, 2, 3} / 4.0f), (Vec3{0.5f, 1, 1.5f}));
    EXPECT_EQ((-Vec3{1, -2, 3}), (Vec3{-1, 2, -3}));
    EXPECT_NEAR(length(normalized(Vec3{3, -4, 12})), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(length(normalized(Vec2{3, 4})), 1.0f);
    EXPECT_FLOAT_EQ(length(normalized(Vec4{1, 1, 1, 1})), 1.0f);

    // Zero stays zero rather than becoming NaN.
    const Vec3 z = normalized(Vec3::zero());
    EXPECT_EQ(z.x, 0.0f);
    EXPECT_EQ(z.y, 0.0f);
    EXPECT_EQ(z.z, 0.0f);
    EXPECT_EQ(normalized(Vec2{}).x, 0.0f);

    EXPECT_EQ(lerp(Vec3{}, Vec3{10, 0, 0}, 2.0f), (Vec3{10, 0, 0}));
    EXPECT_EQ(lerpUnclamped(Vec3{}, Vec3{10, 0, 0}, 2.0f), (Vec3{20, 0, 0}));
    EXPECT_EQ(lerp(Vec2{}, Vec2{2, 4}, 0.5f), (Vec2{1, 2}));

    // Equality tolerates float drift but not a visible difference.
    EXPECT_EQ((Vec3{1, 2, 3}), (Vec3{1.000001f, 2, 3}));
    EXPECT_NE((Vec3{1, 2, 3}), (Vec3{1.001f, 2, 3}));

    EXPECT_FLOAT_EQ(angle(Vec3::forward(), Vec3::right()), 90.0f);
    EXPECT_FLOAT_EQ(angle(Vec3::forward(), Vec3::back()), 180.0f);
    // A zero vector has no direction, so the answer is 0 in place of a NaN from dividing by its
    // length.
    EXPECT_FLOAT_EQ(angle(Vec3::forward(), Vec3::zero()), 0.0f);
}

// ---- Rotations --------------------------------------------------------------------------------

TEST(MathQuat, PositiveAnglesFollowTheLeftHandRule) {
    struct Case {
        Vec3 euler;
        Vec3 in;
        Vec3 expected;
    };
    // In the row {90, 90, 0} pitch takes forward to down, and yaw about up leaves down alone; yaw
    // first would give right, which pitch cannot move. In {0, 90, 90} roll takes up to left, and
    // yaw then takes left to forward.
    const std::vector<Case> cases = {
        {{0, 90, 0}, Vec3::forward(), Vec3::right()},  // yaw right
        {{0, 90, 0}, Vec3::right(), Vec3::back()},
        {{0, -90, 0}, Vec3::forward(), Vec3::left()},
        {{90, 0, 0}, Vec3::forward(), Vec3::down()},  // pitch looks down
        {{90, 0, 0}, Vec3::up(), Vec3::forward()},
        {{-90, 0, 0}, Vec3::forward(), Vec3::up()},
        {{0, 0, 90}, Vec3::up(), Vec3::left()},  // roll
        {{0, 0, 90}, Vec3::right(), Vec3::up()},
        {{0, 180, 0}, Vec3::forward(), Vec3::back()},
        // Order: roll first, then pitch, then yaw. Each of these lands elsewhere in any other
        // order.
        {{90, 90, 0}, Vec3::forward(), Vec3::down()},
        {{0, 90, 90}, Vec3::up(), Vec3::forward()},
        {{90, 0, 90}, Vec3::up(), Vec3::left()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(nearVec(fromEuler(c.euler) * c.in, c.expected))
            << "fromEuler" << c.euler << " * " << c.in;
    }
    EXPECT_TRUE(nearVec(angleAxis(90, Vec3::up()) * Vec3::forward(), Vec3::right()));
    EXPECT_TRUE(nearVec(angleAxis(90, Vec3::right()) * Vec3::forward(), Vec3::down()));
    EXPECT_TRUE(nearVec(angleAxis(90, Vec3::forward()) * Vec3::up(), Vec3::left()));
    // The axis need not be unit length.
    EXPECT_TRUE(nearVec(angleAxis(90, Vec3{0, 5, 0}) * Vec3::forward(), Vec3::right()));
    EXPECT_TRUE(sameRotation(angleAxis(45, Vec3::zero()), Quat::identity()));
}

TEST(MathQuat, ProductAppliesRightOperandFirst) {
    const Quat yaw = angleAxis(90, Vec3::up());
    const Quat pitch = angleAxis(90, Vec3::right());
    // Three different non-zero components keep a wrong order or sign from hiding behind symmetry.
    const Vec3 v{0.3f, -0.7f, 1.1f};
    EXPECT_TRUE(nearVec((yaw * pitch) * v, yaw * (pitch * v)));
    EXPECT_TRUE(nearVec((pitch * yaw) * v, pitch * (yaw * v)));
    // Pitch first then yaw: forward goes down and stays down.
    EXPECT_TRUE(nearVec((yaw * pitch) * Vec3::forward(), Vec3::down()));
    // Yaw first then pitch: forward goes right and stays right.
    EXPECT_TRUE(nearVec((pitch * yaw) * Vec3::forward(), Vec3::right()));

    const Quat q = fromEuler(Vec3{20, 130, -40});
    EXPECT_TRUE(sameRotation(inverse(q) * q, Quat::identity(), 1e-3f));
    EXPECT_TRUE(nearVec(inverse(q) * (q * v), v));
    // A scaled quaternion still inverts to the inverse rotation.
    const Quat big{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    EXPECT_TRUE(sameRotation(normalized(big), q, 1e-3f));
    // The inverse of a scaled quaternion need not have unit length, so it is normalised before it
    // rotates a vector.
    EXPECT_TRUE(nearVec(normalized(inverse(big)) * (q * v), v));
    EXPECT_TRUE(sameRotation(normalized(Quat{0, 0, 0, 0}), Quat::identity()));
}

TEST(MathQuat, AngleAndEquality) {
    const Quat a = angleAxis(30, Vec3::up());
    const Quat b = angleAxis(100, Vec3::up());
    EXPECT_NEAR(angle(a, b), 70.0f, 1e-3f);
    EXPECT_NEAR(angle(Quat::identity(), angleAxis(270, Vec3::up())), 90.0f, 1e-3f);
    EXPECT_NEAR(angle(a, a), 0.0f, 1e-3f);
    const Quat negA{-a.x, -a.y, -a.z, -a.w};
    EXPECT_NEAR(angle(a, negA), 0.0f, 1e-3f);
    EXPECT_EQ(a, negA);
    EXPECT_NE(a, b);
    // The cosine of half of 0.05 degrees is about 1 - 9.5e-8, within two float steps of 1. An acos
    // of that rounded value would be off by more than the 0.001 allowed, so this check needs a
    // method that stays accurate for tiny angles.
    EXPECT_NEAR(angle(Quat::identity(), angleAxis(0.05f, Vec3::right())), 0.05f, 1e-3f);
}

TEST(MathQuat, SlerpTakesTheShortArcAndClamps) {
    const Quat a = Quat::identity();
    const Quat b = angleAxis(90, Vec3::up());
    EXPECT_TRUE(sameRotation(slerp(a, b, 0.5f), angleAxis(45, Vec3::up())));
    EXPECT_TRUE(sameRotation(slerp(a, b, 0.0f), a));
    EXPECT_TRUE(sameRotation(slerp(a, b, 1.0f), b));
    EXPECT_TRUE(sameRotation(slerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameRotation(slerpUnclamped(a, b, 2.0f), angleAxis(180, Vec3::up())));
    // -b is the same rotation; the blend must not swing the long way round.
    const Quat negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(sameRotation(slerp(a, negB, 0.5f), angleAxis(45, Vec3::up())));
    // 350 degrees is a 10 degree turn the other way.
    EXPECT_TRUE(sameRotation(slerp(a, angleAxis(350, Vec3::up()), 0.5f),
                             angleAxis(-5, Vec3::up())));
    // Nearly equal inputs still give a unit result.
    const Quat tiny = slerp(a, angleAxis(0.01f, Vec3::up()), 0.5f);
    EXPECT_NEAR(dot(tiny, tiny), 1.0f, 1e-5f);
    EXPECT_TRUE(sameRotation(lerp(a, negB, 0.5f), angleAxis(45, Vec3::up()), 0.1f));

    // The last argument is a limit in degrees: 30 of the 90 are covered, while 500 ends at b and
    // not beyond it.
    EXPECT_TRUE(sameRotation(rotateTowards(a, b, 30), angleAxis(30, Vec3::up())));
    EXPECT_TRUE(sameRotation(rotateTowards(a, b, 500), b));
}

TEST(MathQuat, LookRotation) {
    struct Case {
        Vec3 forward;
        Vec3 up;
    };
    const std::vector<Case> cases = {
        {Vec3::forward(), Vec3::up()}, {Vec3::right(), Vec3::up()},
        {Vec3::back(), Vec3::up()},    {Vec3{1, 1, 1}, Vec3::up()},
        {Vec3{0, -3, 1}, Vec3::up()},  {Vec3{-2, 0.5f, -1}, Vec3{0.3f, 1, 0}},
        {Vec3::up(), Vec3::forward()}, {Vec3::left(), Vec3::right() + Vec3::up()},
    };
    for (const Case& c : cases) {
        const Quat q = lookRotation(c.forward, c.up);
        const Vec3 f = normalized(c.forward);
        EXPECT_TRUE(nearVec(q * Vec3::forward(), f)) << "forward " << c.forward;
        // Up lies in the plane of forward and the requested up, on its side.
        const Vec3 u = q * Vec3::up();
        // These checks pin the whole frame without naming an expected quaternion. The cross
        // product of forward and the requested up is the normal of their plane, so a zero dot with
        // it keeps the new up in that plane.
        EXPECT_NEAR(dot(u, f), 0.0f, 1e-4f);
        EXPECT_NEAR(dot(u, cross(f, c.up)), 0.0f, 1e-4f) << "forward " << c.forward;
        EXPECT_GT(dot(u, c.up), 0.0f);
        EXPECT_TRUE(nearVec(q * Vec3::right(), normalized(cross(c.up, f))));
    }
    EXPECT_TRUE(sameRotation(lookRotation(Vec3::right()), fromEuler(Vec3{0, 90, 0})));
    EXPECT_TRUE(sameRotation(lookRotation(Vec3::zero()), Quat::identity()));

    // Up parallel to forward has no unique answer; it must still aim forward, without NaN.
    for (Vec3 f : {Vec3::up(), Vec3::down(), Vec3{0, 2, 0}}) {
        // Up cross forward is zero here, so right has to come from some other axis. The resulting
        // roll is left open and the test checks the aim.
        const Quat q = lookRotation(f, Vec3::up());
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                    std::isfinite(q.w));
        EXPECT_TRUE(nearVec(q * Vec3::forward(), normalized(f)));
    }
}

TEST(MathQuat, FromToRotation) {
    const std::vector<std::pair<Vec3, Vec3>> cases = {
        {Vec3::forward(), Vec3::right()}, {Vec3{1, 2, 3}, Vec3{-3, 0.5f, 2}},
        {Vec3::forward(), Vec3::back()},  {Vec3::right(), Vec3::left()},
        {Vec3::up(), Vec3{0, 5, 0}},
    };
    for (const auto& [from, to] : cases) {
        // For opposite directions the cross product is zero and any perpendicular axis gives a
        // valid half turn, so the test checks where from lands and not the rotation itself. Both
        // sides are normalised because a rotation keeps length.
        EXPECT_TRUE(nearVec(fromToRotation(from, to) * normalized(from), normalized(to)))
            << from << " -> " << to;
    }
}

// ---- Euler angles -----------------------------------------------------------------------------

TEST(MathEuler, RoundTripsIntoZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 expected;
    };
    // Angles out of range come back wrapped, -10 as 350 and 400 as 40. A pitch of 100 becomes 180
    // - 100 = 80, with yaw and roll both turned by 180.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 370, 720}, {0, 10, 0}},
        {{45, 400, -45}, {45, 40, 315}},
        {{-45, -400, 45}, {315, 320, 45}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 0, 180}, {0, 0, 180}},
        {{30, 270, 300}, {30, 270, 300}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89, 10, 20}, {271, 10, 20}},
        {{0, -1e-4f, 0}, {0, 360 - 1e-4f, 0}},
        // Pitch past vertical is the same orientation as a flipped yaw and roll.
        {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
    };
    for (const Case& c : cases) {
        const Vec3 out = toEuler(fromEuler(c.in));
        // The range needs its own check, since sameAngles treats 360 and 0 as equal.
        EXPECT_TRUE(inEulerRange(out)) << "in " << c.in;
        EXPECT_TRUE(sameAngles(out, c.expected, 2e-3f)) << "in " << c.in;
        EXPECT_TRUE(sameRotation(fromEuler(out), fromEuler(c.in))) << "in " << c.in;
    }
}

TEST(MathEuler, GimbalLockGivesAValidEquivalentTriple) {
    // With forward straight up or down, yaw and roll turn about the same line, so one combined
    // angle is all that can be recovered. It goes into yaw and roll becomes 0: {90, 50, 20} gives
    // 50 - 20 = 30, {-90, 45, 10} gives 45 + 10 = 55, and {450, 200, 100} is pitch 90 with 200 -
    // 100 = 100.
    struct Case {
        Vec3 in;
        Vec3 expected;
    };
    // At pitch +-90 roll is folded into yaw (difference at +90, sum at -90).
    const std::vector<Case> cases = {
        {{90, 30, 0}, {90, 30, 0}},    {{90, 0, 30}, {90, 330, 0}},
        {{90, 50, 20}, {90, 30, 0}},   {{-90, 45, 10}, {270, 55, 0}},
        {{270, 10, 20}, {270, 30, 0}}, {{90, 0, 0}, {90, 0, 0}},
        {{-90, 0, 0}, {270, 0, 0}},    {{450, 200, 100}, {90, 100, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 out = toEuler(fromEuler(c.in));
        EXPECT_FALSE(std::isnan(out.x) || std::isnan(out.y) || std::isnan(out.z)) << c.in;
        EXPECT_TRUE(inEulerRange(out)) << "in " << c.in;
        EXPECT_TRUE(sameAngles(out, c.expected, 0.05f)) << "in " << c.in;
        EXPECT_TRUE(sameRotation(fromEuler(out), fromEuler(c.in))) << "in " << c.in;
    }
}

// Compares rotations and not angles, because the triple that comes back may differ from the one
// put in.
TEST(MathEuler, SweepRoundTripsEveryOrientation) {
    // Includes pitches just off vertical, where the yaw/roll split is most fragile.
    const float pitches[] = {-180, -135, -90, -89.999f, -89.9f, -45, 0,     30,  89.9f,
                             89.99f, 89.999f, 90, 90.001f, 90.1f, 135, 180, 270, 359.9f};
    int checked = 0;
    for (float x : pitches) {
        for (float y = -360.0f; y <= 360.0f; y += 37.5f) {
            for (float z = -180.0f; z <= 180.0f; z += 45.0f) {
                const Quat q = fromEuler(Vec3{x, y, z});
                const Vec3 e = toEuler(q);
                ASSERT_TRUE(inEulerRange(e)) << Vec3{x, y, z};
                ASSERT_TRUE(sameRotation(fromEuler(e), q)) << Vec3{x, y, z} << " -> " << e;
                ++checked;
            }
        }
    }
    // 18 pitches, 20 yaws and 9 rolls make 3240 orientations. The count guards against an edit
    // that empties a loop and lets the test pass with nothing checked.
    EXPECT_GT(checked, 1000);
}

TEST(MathEuler, ToEulerToleratesUnnormalisedInput) {
    const Quat q = fromEuler(Vec3{10, 20, 30});
    EXPECT_TRUE(sameAngles(toEuler(Quat{q.x * 4, q.y * 4, q.z * 4, q.w * 4}), Vec3{10, 20, 30}));
    EXPECT_TRUE(sameAngles(toEuler(Quat{0, 0, 0, 0}), Vec3{0, 0, 0}));
}

// ---- Poses ------------------------------------------------------------------------------------

TEST(MathPose, CombineByHand) {
    // Child one unit to the parent's right, parent stretched 2x on x and yawed 90: the child is
    // two units behind the parent in world space.
    const Pose parent{Vec3{10, 0, 0}, fromEuler(Vec3{0, 90, 0}), Vec3{2, 1, 1}};
    const Pose local{Vec3{1, 0, 0}, fromEuler(Vec3{0, 90, 0}), Vec3{1, 3, 1}};
    // Scale comes first, then rotation, then position: (1, 0, 0) stretched by 2 is (2, 0, 0), the
    // yaw turns it to (0, 0, -2), and the parent's position moves it to (10, 0, -2).
    const Pose world = combine(parent, local);
    EXPECT_TRUE(nearVec(world.position, Vec3{10, 0, -2}));
    EXPECT_TRUE(sameRotation(world.rotation, fromEuler(Vec3{0, 180, 0})));
    // Scales multiply component by component, and the child's own 90 degree turn does not swap x
    // and z.
    EXPECT_TRUE(nearVec(world.scale, Vec3{2, 3, 1}));

    // Directions ignore position and scale; vectors and points do not.
    EXPECT_TRUE(nearVec(transformDirection(parent, Vec3::forward()), Vec3::right()));
    EXPECT_TRUE(nearVec(transformVector(parent, Vec3::right()), Vec3{0, 0, -2}));
    EXPECT_TRUE(nearVec(transformPoint(parent, Vec3::right()), Vec3{10, 0, -2}));
    EXPECT_TRUE(nearVec(inverseTransformDirection(parent, Vec3::right()), Vec3::forward()));

    // Default pose is the identity transform.
    EXPECT_TRUE(nearVec(transformPoint(Pose{}, Vec3{1, 2, 3}), Vec3{1, 2, 3}));
}

TEST(MathPose, RelativeToUndoesCombine) {
    // The parents cover uneven scale, a pitch of 90 and a negative scale. Undoing a parent divides
    // by its scale, so zero is kept out of these rows and has a test of its own.
    const Pose parents[] = {
        {Vec3{1, 2, 3}, fromEuler(Vec3{10, 40, -20}), Vec3{2, 3, 0.5f}},
        {Vec3{-5, 0, 7}, fromEuler(Vec3{90, 0, 0}), Vec3{1, 1, 1}},
        {Vec3{0, 0, 0}, fromEuler(Vec3{0, 200, 45}), Vec3{-1, 2, 1}},  // mirrored axis
    };
    const Pose local{Vec3{0.5f, -1, 2}, fromEuler(Vec3{30, 0, 60}), Vec3{1, 2, 3}};
    for (const Pose& parent : parents) {
        const Pose world = combine(parent, local);
        EXPECT_TRUE(nearVec(world.position, transformPoint(parent, local.position)));
        const Pose back = relativeTo(parent, world);
        EXPECT_TRUE(nearVec(back.position, local.position));
        EXPECT_TRUE(sameRotation(back.rotation, local.rotation));
        EXPECT_TRUE(nearVec(back.scale, local.scale));
        // And the other way: a world pose survives re-parenting.
        const Pose again = combine(parent, relativeTo(parent, world));
        EXPECT_TRUE(nearVec(again.position, world.position));
        EXPECT_TRUE(sameRotation(again.rotation, world.rotation));

        const Vec3 p{3, -2, 0.25f};
        EXPECT_TRUE(nearVec(inverseTransformPoint(parent, transformPoint(parent, p)), p));
        EXPECT_TRUE(nearVec(inverseTransformVector(parent, transformVector(parent, p)), p));
    }
}

TEST(MathPose, ZeroScaleAxisCollapsesInsteadOfBlowingUp) {
    const Pose flat{Vec3{1, 0, 0}, Quat::identity(), Vec3{1, 0, 1}};
    // y would be 5 / 0 and must come back as 0, while x and z are recovered normally as 2 - 1 = 1
    // and 3.
    const Vec3 local = inverseTransformPoint(flat, Vec3{2, 5, 3});
    EXPECT_TRUE(nearVec(local, Vec3{1, 0, 3}));
    const Pose rel = relativeTo(flat, Pose{Vec3{2, 5, 3}, Quat::identity(), Vec3{1, 1, 1}});
    // A scale of 1 relative to 0 has no true answer, so the check asks for a finite number and no
    // particular one.
    EXPECT_TRUE(std::isfinite(rel.position.y) && std::isfinite(rel.scale.y));
}

TEST(MathPose, RotateAround) {
    struct Case {
        Vec3 position, point, axis;
        float degrees;
        Vec3 expectedPosition;
    };
    // The offset from the point is turned and added back. In the fourth row the offset (1, 0, 0)
    // turned by -90 becomes (0, 0, 1), which leads to (0, 5, 1). Its axis (0, 3, 0) also shows
    // that unit length is not required.
    const std::vector<Case> cases = {
        {{1, 0, 0}, {0, 0, 0}, Vec3::up(), 90, {0, 0, -1}},
        {{0, 0, 1}, {0, 0, 0}, Vec3::up(), 90, {1, 0, 0}},
        {{2, 0, 0}, {1, 0, 0}, Vec3::up(), 180, {0, 0, 0}},
        {{1, 5, 0}, {0, 5, 0}, Vec3{0, 3, 0}, -90, {0, 5, 1}},
        {{0, 0, 2}, {0, 0, 0}, Vec3::right(), 90, {0, -2, 0}},
        {{3, 3, 3}, {3, 3, 3}, Vec3::up(), 45, {3, 3, 3}},  // pivot on itself
    };
    for (const Case& c : cases) {
        // rotateAround changes both arguments in place. Starting from identity makes the final
        // rotation equal to the applied turn, even in the last row, where the position does not
        // move.
        Vec3 pos = c.position;
        Quat rot = Quat::identity();
        rotateAround(pos, rot, c.point, c.axis, c.degrees);
        EXPECT_TRUE(nearVec(pos, c.expectedPosition)) << c.position << " about " << c.point;
        EXPECT_TRUE(sameRotation(rot, angleAxis(c.degrees, c.axis)));
    }

    // The rotation turns in world space, on top of what the object already had.
    Vec3 pos{1, 0, 0};
    Quat rot = fromEuler(Vec3{90, 0, 0});  // looking down
    // Looking down, the object's up points along world forward, so a world yaw of 90 swings it to
    // the right and leaves the view down. Turning about the object's own up would leave it looking
    // right instead.
    rotateAround(pos, rot, Vec3::zero(), Vec3::up(), 90);
    EXPECT_TRUE(nearVec(rot * Vec3::forward(), Vec3::down()));
    EXPECT_TRUE(nearVec(rot * Vec3::up(), Vec3::right()));
}

TEST(MathPrint, ReadableOutput) {
    std::ostringstream os;
    // The helpers' failure messages print through these operators. A quaternion lists w last, and
    // numbers take the stream's default form, so 1 has no decimals.
    os << Vec3{1, 2.5f, -3} << ' ' << Vec2{0, 1} << ' ' << Quat::identity();
    EXPECT_EQ(os.str(), "(1, 2.5, -3) (0, 1) Quat(0, 0, 0, 1)");
}

}  // namespace
}  // namespace rh
