#pragma once
// The player's one input hub: on-screen joystick, touch buttons and the engine's named inputs
// merged once per physics step into the flat flags the kit and the weapon view read.
#include <cstdint>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/kit/kit_controls.h"

class KitPlayer;
class OnScreenJoystick;
class TouchpadCamera;

// The flags and axes the kit acts on (fireHold, reloadPress, jumpHold, crouchHold, sprintHold,
// zoomHold, zoomTogglePress, selectNextPress, selectPrevPress, selectWeap1Press to selectWeap9Press, mouseWheel,
// moveX, moveY, lookX, lookY) are the kit's controls this hub fills.
class InputControl : public rh::Behaviour<InputControl, rh::KitControls> {
public:
    rh::Handle<KitPlayer> KitPlayerComponent;
    bool firePress = false;
    bool fireModePress = false;
    bool jumpPress = false;
    bool proneHold = false;
    bool zoomPress = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool useHold = false;
    bool usePress = false;
    bool usePressUp = false;
    bool toggleCameraHold = false;
    bool toggleCameraDown = false;
    bool grenadeHold = false;
    bool deadzonePress = false;
    bool meleePress = false;
    bool flashlightPress = false;
    bool holsterPress = false;
    bool dropPress = false;
    bool bulletTimePress = false;
    bool helpPress = false;
    bool menuPress = false;
    bool pausePress = false;
    bool selectGrenPress = false;
    bool selectWeap0Press = false;
    bool leftHold = false;
    bool rightHold = false;
    bool forwardHold = false;
    bool backHold = false;
    float moveXButton = 0;
    float moveYButton = 0;
    float deadzone = 0.25f;
    // The player's look settings: mouse movement times this, and up and down swapped.
    float mouseLookScale = 1;
    bool invertLookY = false;

private:
    rh::Vec2 moveInput{};
    rh::Vec2 lookInput{};

public:
    bool xboxDpadLeftHold = false;
    bool xboxDpadRightHold = false;
    bool xboxDpadUpHold = false;
    bool xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false;
    bool xboxDpadRightPress = false;
    bool xboxDpadUpPress = false;
    bool xboxDpadDownPress = false;

private:
    bool xbdpLstate = false;
    bool xbdpRstate = false;
    bool xbdpUstate = false;
    bool xbdpDstate = false;
    bool fireWeapon_now = false;
    // A tap of the touch aim button not yet handed to a step.
    bool zoomTapped_ = false;
    // The player's zoom as the touch pad's turn rate last followed it.
    bool zoomSeen_ = false;

public:
    bool useSystem_Controls = false;
    bool usingJoyStick = false;
    int32_t currentWeapon = 0;
    rh::Handle<OnScreenJoystick> joystickValue;
    rh::Handle<rh::GameObject> sniper;
    rh::Handle<TouchpadCamera> rc;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    // Touch handlers of the on-screen controls.
    void moveForward(const std::string& state);
    void moveBackWards(const std::string& state);
    void moveLeft(const std::string& state);
    void moveRight(const std::string& state);
    void fireWeapon(const std::string& state);
    void sprintState(const std::string& state);
    void jumpButton_State(const std::string& state);
    void jump_Button_PointerDown();
    void jump_Button_PointerUp();
    void crouch_Button_PointerDown();
    void crouch_Button_PointerUp();
    void changeCrouch_State();
    void reloadGun();
    void throwGernade();
    void zoomWeapon();
    void changeWeapon();
    rh::Routine delayed_StopReloading();
    rh::Routine delayed_StopGrandeThrow();

    // Read-only views of the private state, for the inspector and tests.
    bool fireLatch() const { return fireWeapon_now; }
    bool zoomTapPending() const { return zoomTapped_; }
    rh::Vec2 moveStick() const { return moveInput; }
    rh::Vec2 lookStick() const { return lookInput; }

    // The radial deadzone the gamepad sticks go through; unclamped above length 1.
    static rh::Vec2 applyDeadzone(rh::Vec2 stick, float deadzone);
    // Squares a stick deflection (sign kept) and scales it with the smoothed frame time, so
    // turning speed does not depend on the frame rate.
    static float AccelerateInput(float axis, float smoothDeltaTime);

    static void bind(rh::Binder<InputControl>& b);

private:
    // Hidden controls or a player being restarted: the step leaves the flags alone.
    bool controlsOff() const;
    // The touch pad turns slower while the view is zoomed.
    void followZoomTurnRate();
    void selectWeapon(int slot);
    void stepJoystick();
    // lookX and lookY from this frame's mouse movement and look stick; 0 while the controls are
    // off.
    void readLook();
    void stepDpad(float value, bool& posHold, bool& negHold, bool& posPress, bool& negPress,
                  bool& posState, bool& negState);
    void stepSystemButtons(const rh::InputManager& in);
    // A device that reports NaN or infinity reads as 0; each axis says so once.
    float finiteAxis(float value, int axisIndex, const char* name);

    uint32_t nonFiniteLogged_ = 0;
};
