#include <gtest/gtest.h>

#include "platform/core/engine.h"

using namespace rh;

namespace {

// World poses are kept between reads; every way of changing a transform or its place in the
// hierarchy must show in the next read below it.
TEST(TransformCache, AReadAfterAnyChangeAboveSeesTheChange) {
    Engine engine;
    GameObject& a = engine.createObject("A");
    GameObject& b = engine.createObject("B", &a);
    GameObject& c = engine.createObject("C", &b);
    GameObject& other = engine.createObject("Other");
    other.transform().setLocalPosition({0, 100, 0});
    c.transform().setLocalPosition({0, 0, 1});
    EXPECT_EQ(c.transform().position(), (Vec3{0, 0, 1}));

    a.transform().setLocalPosition({5, 0, 0});
    EXPECT_EQ(c.transform().position(), (Vec3{5, 0, 1}));
    b.transform().setPosition({5, 2, 0});
    EXPECT_EQ(c.transform().position(), (Vec3{5, 2, 1}));
    a.transform().setLocalEulerAngles({0, 90, 0});
    EXPECT_NEAR(c.transform().position().x, 6.0f, 1e-5f);
    EXPECT_NEAR(c.transform().position().z, 0.0f, 1e-5f);
    a.transform().setLocalEulerAngles({0, 0, 0});
    a.transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(c.transform().position(), (Vec3{5, 4, 2}));

    // Moved under another parent, keeping its local pose: the new parent's pose applies.
    b.setParent(&other, false);
    EXPECT_EQ(c.transform().position(), (Vec3{0, 102, 1}));
    // Moved to the root keeping its world pose, then free of its old parents.
    c.setParent(nullptr, true);
    other.transform().setLocalPosition({0, 0, 0});
    EXPECT_EQ(c.transform().position(), (Vec3{0, 102, 1}));

    // A copy placed at the root starts where the original is in the world.
    GameObject& copy = engine.instantiate(b);
    EXPECT_EQ(copy.transform().position(), b.transform().position());
    copy.transform().translate({1, 0, 0});
    EXPECT_EQ(copy.transform().position(), b.transform().position() + (Vec3{1, 0, 0}));
}

}  // namespace
