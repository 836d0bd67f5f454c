/*
 * Checks which camera Camera::main picks and that camera fields can be found and set by name
 * through the bindings.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace rh;
using rh::test::EngineFixture;

namespace {

TEST_F(EngineFixture, MainCameraPrefersTheNamedOneAndSkipsInactiveOrDisabled) {
    loadScene([](Scene& s) {
        // Created first, so picking the other one shows that the name decides and not the order.
        s.createObject("Minimap").addComponent<Camera>();
        s.createObject("Main Camera").addComponent<Camera>();
    });
    Camera* named = engine.find("Main Camera")->getComponent<Camera>();
    Camera* other = engine.find("Minimap")->getComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), named);
    named->setEnabled(false);
    EXPECT_EQ(Camera::main(engine), other);
    named->setEnabled(true);
    // With both objects inactive there is no fallback left, and the result is null.
    named->gameObject().setActive(false);
    other->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
}

TEST_F(EngineFixture, CameraFieldsArePublished) {
    loadScene([](Scene& s) { s.createObject("Main Camera").addComponent<Camera>(); });
    Camera* cam = Camera::main(engine);
    ASSERT_NE(cam, nullptr);
    const FieldBinding* fov = cam->bindings().findField("fieldOfView");
    ASSERT_NE(fov, nullptr);
    // Writing through the binding changes the member itself.
    fov->set(*cam, 75.0f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 75);
    EXPECT_NE(cam->bindings().findField("farClipPlane"), nullptr);
}

}  // namespace
