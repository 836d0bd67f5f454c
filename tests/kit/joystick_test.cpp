/*
 * Checks the two touch controls by calling their pointer handlers directly, without simulated
 * touches. The stick turns a drag offset into axis values at once, while the pad keeps turning its
 * transform over later frames until the pointer is lifted.
 */
#include <cmath>
#include <limits>

#include "platform/kit/on_screen_joystick.h"
#include "platform/kit/touchpad_camera.h"
#include "support/engine_fixture.h"

namespace rh::test {
namespace {

class TouchControlsTest : public EngineFixture {
protected:
    void SetUp() override {
        loadScene([this](Scene&) {
            stick = &engine.createObject("Stick").addComponent<OnScreenJoystick>();
            pad = &engine.createObject("Pad").addComponent<TouchpadCamera>();
        });
    }
    OnScreenJoystick* stick = nullptr;
    TouchpadCamera* pad = nullptr;
};

TEST_F(TouchControlsTest, JoystickValuesAreOffsetOverRangeClampedAndKeptAfterRelease) {
    stick->movementRange = 100;
    EXPECT_TRUE(stick->joystickUp);
    // With a range of 100, 50 gives 0.5, while -250 gives -2.5 and is clamped to -1.
    stick->onDrag({50, -250});
    EXPECT_FLOAT_EQ(stick->horizontalJoyStick_Movement, 0.5f);
    EXPECT_FLOAT_EQ(stick->verticalJoyStick_Movement, -1.0f);
    EXPECT_FALSE(stick->joystickUp);
    stick->onPointerUp();
    EXPECT_TRUE(stick->joystickUp);
    EXPECT_FLOAT_EQ(stick->horizontalJoyStick_Movement, 0.5f);
    // A NaN offset becomes 0 on its own axis only. The other still gives 30 / 100 = 0.3, and the
    // stick counts as held.
    stick->onDrag({std::numeric_limits<float>::quiet_NaN(), 30});
    EXPECT_EQ(stick->horizontalJoyStick_Movement, 0.0f);
    EXPECT_FLOAT_EQ(stick->verticalJoyStick_Movement, 0.3f);
    EXPECT_FALSE(stick->joystickUp);
}

TEST_F(TouchControlsTest, TouchpadTurnsItsOriginAtRotationSpeed) {
    EXPECT_EQ(pad->RotationSpeed, 15.0f);
    pad->onDrag({1, 0});
    // One drag call is enough: 1 times 15 degrees per second for one second gives 15 degrees.
    frames(60);  // one second
    EXPECT_NEAR(pad->transform().localEulerAngles().y, 15.0f, 0.01f);
    pad->onPointerUp();
    frames(10);
    EXPECT_NEAR(pad->transform().localEulerAngles().y, 15.0f, 0.01f);
}

}  // namespace
}  // namespace rh::test
