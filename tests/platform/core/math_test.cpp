// The coordinate conventions: left-handed, x right, y up, z forward, degrees, positive
// rotations clockwise seen from the axis' positive end.
#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace {

using namespace engine;

// Takes the length of the difference, so one tolerance of 1e-4 covers all three axes together. The
// failure message prints only the value found, since the case's text already names what was
// wanted.
void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(glm::length(a - b), 0.f, 1e-4f) << what << ": (" << a.x << "," << a.y << "," << a.z << ")";
}

// The euler case is chosen so that the order shows. With x before y, +90 about x takes forward to
// -up, which then lies on the y axis and stays put; with y first, forward would end at right.
TEST(MathTest, PositiveRotationsFollowTheConvention) {
    struct Case {
        const char* what;
        Quat q;
        Vec3 in, out;
    } cases[] = {
        {"+90 about y turns forward to the right", angleAxis(90, vec::up), vec::forward, vec::right},
        {"+90 about x lowers the nose", angleAxis(90, vec::right), vec::forward, -vec::up},
        {"+90 about z raises the right wing", angleAxis(90, vec::forward), vec::right, vec::up},
        {"euler order z then x then y", euler(90, 90, 0), vec::forward, -vec::up},
        {"euler yaw", euler(0, -90, 0), vec::forward, -vec::right},
    };
    for (const auto& c : cases) expectNear(c.q * c.in, c.out, c.what);
}

TEST(MathTest, LookRotationPointsZAlongForwardWithUpAsClose) {
    // The direction has length √2, so the result must not depend on a unit-length input. It is
    // level, hence at right angles to up, and up can be kept exactly.
    Quat q = lookRotation({1, 0, 1}, vec::up);
    expectNear(q * vec::forward, glm::normalize(Vec3(1, 0, 1)), "forward");
    expectNear(q * vec::up, vec::up, "up");
    Quat steep = lookRotation(vec::up, vec::up);  // up parallel to forward: still a rotation
    expectNear(steep * vec::forward, vec::up, "steep forward");
    // With parallel inputs a plain cross product is zero, and dividing by its length would spoil
    // the quaternion; unit length shows that did not happen.
    EXPECT_NEAR(glm::length(steep), 1.f, 1e-5f);
    EXPECT_EQ(lookRotation(Vec3(0)), identityRotation());
}

TEST(MathTest, EulerAnglesRoundTrip) {
    // Several angle triples can describe one rotation, so the rotations are compared, not the
    // angles.
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 100, 5), Vec3(0, 270, 0), Vec3(45, 0, 300)}) {
        Quat q = euler(e);
        Quat back = euler(eulerAngles(q));
        EXPECT_LT(angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(MathTest, RotateTowardsSlerpAndAngles) {
    Quat a = identityRotation(), b = euler(0, 90, 0);
    EXPECT_NEAR(angle(a, b), 90.f, 1e-3f);
    EXPECT_NEAR(angle(a, rotateTowards(a, b, 30.f)), 30.f, 1e-3f);
    // A step of 200 degrees is more than the 90 left, so it must stop at b and not swing past it.
    EXPECT_NEAR(angle(rotateTowards(a, b, 200.f), b), 0.f, 1e-3f);
    EXPECT_NEAR(angle(a, slerp(a, b, 0.5f)), 45.f, 1e-3f);
    EXPECT_NEAR(angle(a, slerp(a, b, 2.f)), 90.f, 1e-3f);  // clamped
    EXPECT_NEAR(angle(vec::forward, vec::right), 90.f, 1e-4f);
    EXPECT_NEAR(angle(vec::forward, -vec::forward), 180.f, 1e-3f);
    EXPECT_NEAR(signedAngle(vec::forward, vec::right, vec::up), 90.f, 1e-3f);
    EXPECT_NEAR(signedAngle(vec::forward, -vec::right, vec::up), -90.f, 1e-3f);
}

TEST(MathTest, ClampIsDefinedForBoundsTheWrongWayRound) {
    struct Case {
        float v, lo, hi, want;
    } cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10},
        // Bounds crossed (a floor above a ceiling): the floor wins below it, the ceiling above both.
        {67, 552, 150, 552}, {600, 552, 150, 150}, {300, 552, 150, 552},
    };
    for (const auto& c : cases) EXPECT_EQ(clamp(c.v, c.lo, c.hi), c.want) << c.v << " in " << c.lo << ".." << c.hi;
}

TEST(MathTest, PlacementTransformsPointsBothWays) {
    Mat4 m = trs({10, 0, 0}, euler(0, 90, 0), {2, 2, 2});
    // The scale makes (0,0,1) into (0,0,2), the turn makes that (2,0,0), and the move gives
    // (12,0,0). The w of 1 is what lets the move apply.
    Vec3 world = Vec3(m * Vec4(0, 0, 1, 1));
    expectNear(world, {12, 0, 0}, "local to world");
    expectNear(Vec3(glm::inverse(m) * Vec4(world, 1)), {0, 0, 1}, "world to local");
}

}  // namespace
