/*
 * Gathers axes, keys, the on-screen joystick and touch buttons into one set of flags and values
 * for the player rig. update() runs once a frame for the look and the zoomed turn rate;
 * fixedUpdate() runs once a step for movement, fire, zoom, D-pad and buttons. The sources write
 * the same flags, so order decides: the joystick is read first, and the system controls, when on,
 * overwrite it and whatever the touch handlers left. controlsOff() gates both paths, and
 * non-finite axis values are turned into 0 before use.
 */
#include "player_control/input_control.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/kit/kit_player.h"
#include "platform/kit/on_screen_joystick.h"
#include "platform/kit/touchpad_camera.h"
#include "shared/my_game_constants.h"

namespace {

// Buttons that only matter when the system controls drive the flags; kept in the order they
// are read so a frame's presses land in the same order every step.
struct PressBinding {
    const char* name;
    // A pointer to member lets one loop write all these flags on whichever instance is running.
    bool InputControl::*field;
};

}  // namespace

// Replaces any deadzone set before awake.
void InputControl::awake() {
    deadzone = 0.25f;
}

void InputControl::start() {
    KitPlayerComponent = getComponent<KitPlayer>();
}

// True as well when there is no player component, so nothing is read before start() has found one.
bool InputControl::controlsOff() const {
    const KitPlayer* player = KitPlayerComponent.get();
    return !player || player->restarting || !MyGameConstants::buttons_Visible;
}

void InputControl::update() {
    // Behind a dialog the game is frozen and runs no step; a key pressed there must not act
    // once play resumes.
    if (controlsOff()) engine().input().dropStepPresses();
    // Runs even with the controls off, so the turn rate still follows a zoom that ends while they
    // are hidden.
    followZoomTurnRate();
    // The look is a turn for this frame, applied once a frame by the kit's look: read here too,
    // so a frame that runs no fixed step turns by its own mouse movement, not by the last
    // step's again.
    readLook();
}

// Acts only when the zoom state changes, so a RotationSpeed set elsewhere stands until the next
// change.
void InputControl::followZoomTurnRate() {
    const KitPlayer* player = KitPlayerComponent.get();
    const bool zoomed = player && player->zoomed;
    if (zoomed == zoomSeen_) return;
    // Noted before the pad is checked: an rc assigned later gets its rate at the next zoom change.
    zoomSeen_ = zoomed;
    TouchpadCamera* pad = rc.get();
    if (!pad) return;
    if (!zoomed) {
        pad->RotationSpeed = 5;
        return;
    }
    // Zooming slows the turn from 5 to 2, or to 0.8 with the sniper out. A missing sniper
    // reference counts as not out.
    rh::GameObject* sniperObj = sniper.get();
    // The sniper's own switch, not its hierarchy: the weapon set hides inactive weapons by
    // their own flag.
    pad->RotationSpeed = (sniperObj && sniperObj->activeSelf()) ? 0.8f : 2.0f;
}

// Order matters here: the hold flags are settled first, then the movement values worked out from
// them, then the buttons.
void InputControl::fixedUpdate() {
    // Hidden controls or a restarting player: only the trigger lets go, everything else is held
    // as it was so the player does not stop dead behind a dialog.
    zoomTogglePress = false;
    // Taken before the controlsOff() check, so a tap made while the controls are off is discarded
    // rather than saved for later. The exchange also makes sure that only one step sees each tap.
    const bool zoomTapped = std::exchange(zoomTapped_, false);
    if (controlsOff()) {
        fireHold = false;
        return;
    }
    zoomTogglePress = zoomTapped;

    const rh::InputManager& in = engine().input();

    // Read before the system controls, so with both switched on the keys win.
    if (usingJoyStick) stepJoystick();

    if (useSystem_Controls) {
        leftHold = in.getButton("Left");
        rightHold = in.getButton("Right");
        forwardHold = in.getButton("Forward");
        backHold = in.getButton("Back");
    }

    // Opposite directions cancel out: holding left and right together gives 0, not whichever was
    // read last.
    moveXButton = (rightHold && !leftHold) ? 1.0f : ((leftHold && !rightHold) ? -1.0f : 0.0f);
    moveYButton = (forwardHold && !backHold) ? 1.0f : ((backHold && !forwardHold) ? -1.0f : 0.0f);

    // Both axes go through the deadzone as one vector, so a diagonal push is judged by its length
    // and not axis by axis.
    moveInput = applyDeadzone({finiteAxis(in.getAxis("Joystick Move X"), 0, "Joystick Move X"),
                               finiteAxis(in.getAxis("Joystick Move Y"), 1, "Joystick Move Y")},
                              deadzone);
    // Keys and stick add up without a clamp: the right key with the stick fully right gives 2.
    moveX = moveXButton + moveInput.x;
    moveY = moveYButton + moveInput.y;
    // Refreshes the look for this step. It assigns rather than accumulates, so running in both
    // update() and fixedUpdate() does not double the turn.
    readLook();

    // A click pressed and let go within a frame that ran no step still fires once.
    fireHold = finiteAxis(in.getAxisRaw("Xbox R Trigger"), 6, "Xbox R Trigger") > 0.1f ||
               in.getButton("Fire") || in.getButtonDownForStep("Fire") || fireWeapon_now;
    // A level that lasts as long as the trigger is past 0.1 or the button is down, unlike
    // zoomTogglePress, which is up for one step per tap.
    zoomHold = finiteAxis(in.getAxisRaw("Xbox L Trigger"), 7, "Xbox L Trigger") > 0.1f ||
               in.getButton("Zoom");

    // The first flag of each pair belongs to the positive side: right here, up in the call below.
    stepDpad(finiteAxis(in.getAxis("Xbox Dpad X"), 8, "Xbox Dpad X"), xboxDpadRightHold,
             xboxDpadLeftHold, xboxDpadRightPress, xboxDpadLeftPress, xbdpRstate, xbdpLstate);
    stepDpad(finiteAxis(in.getAxis("Xbox Dpad Y"), 9, "Xbox Dpad Y"), xboxDpadUpHold,
             xboxDpadDownHold, xboxDpadUpPress, xboxDpadDownPress, xbdpUstate, xbdpDstate);

    if (useSystem_Controls) stepSystemButtons(in);
}

// Overwrites lookX and lookY with the mouse movement plus the curved stick value.
void InputControl::readLook() {
    if (controlsOff()) {
        // Unlike the movement holds, the look is zeroed, otherwise the last turn would be applied
        // again and again while the controls are off.
        lookX = lookY = 0;
        return;
    }
    const rh::InputManager& in = engine().input();
    lookInput = applyDeadzone({finiteAxis(in.getAxis("Joystick Look X"), 2, "Joystick Look X"),
                               finiteAxis(in.getAxis("Joystick Look Y"), 3, "Joystick Look Y")},
                              deadzone);
    const float sdt = engine().smoothDeltaTime();
    // mouseLookScale can be set from outside through bind(), so a NaN or infinity falls back to 1.
    // It scales the mouse only, not the stick.
    const float scale = std::isfinite(mouseLookScale) ? mouseLookScale : 1.0f;
    lookX = scale * finiteAxis(in.getAxisRaw("Mouse X"), 4, "Mouse X") + AccelerateInput(lookInput.x, sdt);
    lookY = scale * finiteAxis(in.getAxisRaw("Mouse Y"), 5, "Mouse Y") + AccelerateInput(lookInput.y, sdt);
    // Comes after the sum, so the inversion covers mouse and stick alike.
    if (invertLookY) lookY = -lookY;
}

// Turns the stick's position into the same hold flags the keys set, so the movement code that
// follows needs no case of its own.
void InputControl::stepJoystick() {
    OnScreenJoystick* stick = joystickValue.get();
    if (!stick) {
        // The top bit marks this message as logged. finiteAxis() uses the low bits of the same
        // word, one for each axis, and zoomWeapon() uses bit 30.
        if (!(nonFiniteLogged_ & (1u << 31))) {
            nonFiniteLogged_ |= 1u << 31;
            engine().log().write("InputControl: usingJoyStick is on but joystickValue is not set");
        }
        return;
    }
    const float h = stick->horizontalJoyStick_Movement;
    const float v = stick->verticalJoyStick_Movement;
    const bool down = !stick->joystickUp;

    // Sideways counts past 0.2, forward and back past 0.3, so a thumb resting slightly off centre
    // does not move the player.
    leftHold = down && h < -0.2f;
    if (leftHold) sprintHold = false;
    rightHold = down && h > 0.2f;
    if (rightHold) sprintHold = false;
    forwardHold = down && v > 0.3f;
    if (forwardHold) sprintHold = false;
    // Must follow the lines that clear sprintHold. At v = 0.9 forwardHold has just cleared it, and
    // this sets it again; at v = 0.5 it stays cleared. A sideways lean does not stop a sprint as
    // long as v is above 0.8.
    if (down && v > 0.8f) sprintHold = true;
    backHold = down && v < -0.3f;
    if (backHold) sprintHold = false;
}

// Turns one D-pad axis into a hold and a press for each side. The state flags remember which side
// was already down at the previous step.
void InputControl::stepDpad(float value, bool& posHold, bool& negHold, bool& posPress,
                            bool& negPress, bool& posState, bool& negState) {
    if (value > 0) {
        posHold = true;
        negHold = false;
        // Forgetting the other side lets a direct flip from one side to the other count as a new
        // press.
        negState = false;
        // Has to be read before posState is set. On the first positive step posState is false, so
        // the press is true; on the next it is true, so the press drops while the hold stays.
        posPress = !posState;
        posState = true;
    } else if (value < 0) {
        posHold = false;
        negHold = true;
        posState = false;
        negPress = !negState;
        negState = true;
    } else {
        // Back at the centre everything clears, so the next push to either side is a press again.
        posHold = negHold = posPress = negPress = posState = negState = false;
    }
}

// Assigns its flags outright at every step, so a value from the joystick or a touch handler lasts
// only until this runs.
void InputControl::stepSystemButtons(const rh::InputManager& in) {
    // Presses are read as the steps see them: a key tapped within a frame that runs no step
    // still acts in the next one, and a frame that runs two steps acts on it once.
    mouseWheel = finiteAxis(in.getAxis("Mouse Scroll Wheel"), 10, "Mouse Scroll Wheel");
    // The same button also feeds zoomHold: this one marks the moment it goes down, that one the
    // time it stays down.
    zoomPress = in.getButtonDownForStep("Zoom");
    reloadPress = in.getButtonDownForStep("Reload");
    fireModePress = in.getButtonDownForStep("Fire Mode");
    jumpPress = in.getButtonDownForStep("Jump");
    // A tap too short for any step to see it held still rises for one step.
    jumpHold = in.getButton("Jump") || jumpPress;
    crouchHold = in.getButton("Crouch");
    proneHold = in.getButton("Prone");
    // Overrides the sprint the joystick may have set earlier in the same step.
    sprintHold = in.getButton("Sprint");
    leanLeftHold = in.getButton("Lean Left");
    leanRightHold = in.getButton("Lean Right");
    useHold = in.getButton("Use");
    usePress = in.getButtonDownForStep("Use");
    usePressUp = in.getButtonUp("Use");
    toggleCameraHold = in.getButton("Toggle Camera");
    toggleCameraDown = in.getButtonDownForStep("Toggle Camera");
    grenadeHold = in.getButton("Throw Grenade");

    // A new press button needs a bool member, a row here and the array size raised to match; too
    // large a size would leave rows with a null name and field. It is constexpr, so nothing is
    // built per step.
    static constexpr std::array<PressBinding, 22> kPresses{{
        {"Melee Attack", &InputControl::meleePress},
        {"Toggle Flashlight", &InputControl::flashlightPress},
        {"Holster Weapon", &InputControl::holsterPress},
        {"Drop Weapon", &InputControl::dropPress},
        {"Bullet Time", &InputControl::bulletTimePress},
        {"Toggle Deadzone Aiming", &InputControl::deadzonePress},
        {"Help", &InputControl::helpPress},
        {"Main Menu", &InputControl::menuPress},
        {"Pause", &InputControl::pausePress},
        {"Select Next Weapon", &InputControl::selectNextPress},
        {"Select Previous Weapon", &InputControl::selectPrevPress},
        {"Select Next Grenade", &InputControl::selectGrenPress},
        {"Select Weapon 1", &InputControl::selectWeap1Press},
        {"Select Weapon 2", &InputControl::selectWeap2Press},
        {"Select Weapon 3", &InputControl::selectWeap3Press},
        {"Select Weapon 4", &InputControl::selectWeap4Press},
        {"Select Weapon 5", &InputControl::selectWeap5Press},
        {"Select Weapon 6", &InputControl::selectWeap6Press},
        {"Select Weapon 7", &InputControl::selectWeap7Press},
        {"Select Weapon 8", &InputControl::selectWeap8Press},
        {"Select Weapon 9", &InputControl::selectWeap9Press},
        {"Select Weapon 0", &InputControl::selectWeap0Press},
    }};
    // Writing the false results too is what lowers a press again at the following step.
    for (const PressBinding& p : kPresses) this->*(p.field) = in.getButtonDownForStep(p.name);
}

// Guards the movement and look values, since one NaN would spread through every sum it enters.
// Each axis is logged once but replaced with 0 every time.
float InputControl::finiteAxis(float value, int axisIndex, const char* name) {
    if (std::isfinite(value)) return value;
    // The index must differ for each axis and stay below 30, as bits 30 and 31 mark other
    // messages. The callers use 0 to 10.
    const uint32_t bit = 1u << axisIndex;
    if (!(nonFiniteLogged_ & bit)) {
        nonFiniteLogged_ |= bit;
        engine().log().write(std::string("InputControl: axis \"") + name +
                             "\" is not a finite number, reading 0");
    }
    return 0;
}

// Cuts small deflections and stretches the rest, keeping the direction, so movement starts from 0
// at the edge instead of jumping to the deadzone's value.
rh::Vec2 InputControl::applyDeadzone(rh::Vec2 stick, float deadzone) {
    const float m = rh::length(stick);
    if (m < deadzone) return {0, 0};
    // m >= deadzone > 0 here unless deadzone is 0, where a resting stick must stay at rest.
    if (m <= 0) return {0, 0};
    // With a deadzone of 0.25 a push of 0.25 gives 0, 0.5 gives a third and 1 gives 1. The
    // deadzone has to stay below 1, where the divisor becomes 0.
    return (stick / m) * ((m - deadzone) / (1 - deadzone));
}

// The 0.25 and the 4 cancel, leaving axis * |axis|, which keeps the sign and softens small pushes:
// 0.5 gives 0.25 and -0.5 gives -0.25. The time factor is 1 at 60 frames a second, so the turn per
// second stays the same at other rates.
float InputControl::AccelerateInput(float axis, float smoothDeltaTime) {
    return ((axis * 0.25f) * (std::fabs(axis) * 4.0f)) * smoothDeltaTime * 60.0f;
}

// Touch handlers. The argument is matched exactly: the widgets send "Down" and "Up" and nothing
// else, so anything different is a wiring mistake that must not move the player.
namespace {

// Any other string leaves the flag as it is.
void applyHold(const std::string& state, bool& flag) {
    if (state == "Down") {
        flag = true;
    } else if (state == "Up") {
        flag = false;
    }
}

}  // namespace

// These write the very flags fixedUpdate() reads, so a touch takes effect at the next step and
// lasts until "Up" arrives or another source overwrites it.
void InputControl::moveForward(const std::string& state) { applyHold(state, forwardHold); }
void InputControl::moveBackWards(const std::string& state) { applyHold(state, backHold); }
void InputControl::moveLeft(const std::string& state) { applyHold(state, leftHold); }
void InputControl::moveRight(const std::string& state) { applyHold(state, rightHold); }
// Sets a flag of its own, because fixedUpdate() works fireHold out afresh from trigger, button and
// touch; written straight to fireHold, the touch would be lost.
void InputControl::fireWeapon(const std::string& state) { applyHold(state, fireWeapon_now); }

// Letting go also releases forward, even if the forward button set it.
void InputControl::sprintState(const std::string& state) {
    // Sprinting is always forward: the one button both runs and moves.
    if (state == "Down") {
        sprintHold = true;
        moveForward("Down");
    } else if (state == "Up") {
        sprintHold = false;
        moveForward("Up");
    }
}

void InputControl::jumpButton_State(const std::string& state) {
    if (state == "Down") {
        // Both flags stay up until "Up" arrives. The pointer handlers below change jumpHold alone.
        jumpHold = jumpPress = true;
    } else if (state == "Up") {
        jumpHold = jumpPress = false;
    }
}

void InputControl::jump_Button_PointerDown() { jumpHold = true; }
void InputControl::jump_Button_PointerUp() { jumpHold = false; }
void InputControl::crouch_Button_PointerDown() { crouchHold = true; }
void InputControl::crouch_Button_PointerUp() { crouchHold = false; }
// Flips crouch on each call, where the two handlers above follow the finger.
void InputControl::changeCrouch_State() { crouchHold = !crouchHold; }

// The flags are raised by timed routines because a tap on these buttons brings no release event
// here.
void InputControl::reloadGun() { startRoutine(delayed_StopReloading()); }
void InputControl::throwGernade() { startRoutine(delayed_StopGrandeThrow()); }

// Keeps the flag up for a second, so steps in that time can see the tap; the routine gives up
// control at the wait and lowers the flag when resumed.
rh::Routine InputControl::delayed_StopReloading() {
    reloadPress = true;
    co_await rh::waitSeconds(1);
    reloadPress = false;
}

// Works as the reload routine does, but on a hold flag, as if the throw key were kept down for a
// second.
rh::Routine InputControl::delayed_StopGrandeThrow() {
    grenadeHold = true;
    co_await rh::waitSeconds(1);
    grenadeHold = false;
}

void InputControl::zoomWeapon() {
    // Each tap flips the zoom. Held as a level between taps, it was read by the zoom mode as a
    // press and a release: two quick taps left the view zoomed with the latch off.
    zoomTapped_ = true;
    // A missing rc only affects the turn rate, so the tap has already been latched and the zoom
    // still flips.
    if (!rc.get() && !(nonFiniteLogged_ & (1u << 30))) {
        nonFiniteLogged_ |= 1u << 30;
        engine().log().write("InputControl: zoomWeapon has no rc, the turn rate stays as it is");
    }
}

// currentWeapon tells what the next tap picks, not what is in hand: 4 picks slot 4 and moves on to
// 0, and 0 picks slot 1 and goes back to 4. Taps therefore alternate between the two slots, and
// any other value does nothing.
void InputControl::changeWeapon() {
    if (currentWeapon == 4) {
        selectWeapon(4);
        currentWeapon = 0;
    } else if (currentWeapon == 0) {
        selectWeapon(1);
        currentWeapon = 4;
    }
}

void InputControl::selectWeapon(int slot) {
    engine().log().write("Temp Val:" + std::to_string(slot));
    // A slot outside 0 to 9 leaves the flags untouched and keeps the table lookup in range.
    if (slot < 0 || slot > 9) return;
    // The index is the slot number, so the order of this table must not change.
    bool* const flags[10] = {&selectWeap0Press, &selectWeap1Press, &selectWeap2Press,
                             &selectWeap3Press, &selectWeap4Press, &selectWeap5Press,
                             &selectWeap6Press, &selectWeap7Press, &selectWeap8Press,
                             &selectWeap9Press};
    // Clears the other nine as well, so two selections can never be up together after a call.
    for (int i = 0; i < 10; ++i) *flags[i] = (i == slot);
}

// The ops are the handlers a widget can call by name, so renaming one here breaks whatever refers
// to it. Inner latches such as zoomTapped_, zoomSeen_ and fireWeapon_now are not bound.
void InputControl::bind(rh::Binder<InputControl>& b) {
    b.op("moveForward", &InputControl::moveForward)
        .op("moveBackWards", &InputControl::moveBackWards)
        .op("moveLeft", &InputControl::moveLeft)
        .op("moveRight", &InputControl::moveRight)
        .op("fireWeapon", &InputControl::fireWeapon)
        .op("sprintState", &InputControl::sprintState)
        .op("jumpButton_State", &InputControl::jumpButton_State)
        .op("jump_Button_PointerDown", &InputControl::jump_Button_PointerDown)
        .op("jump_Button_PointerUp", &InputControl::jump_Button_PointerUp)
        .op("crouch_Button_PointerDown", &InputControl::crouch_Button_PointerDown)
        .op("crouch_Button_PointerUp", &InputControl::crouch_Button_PointerUp)
        .op("changeCrouch_State", &InputControl::changeCrouch_State)
        .op("reloadGun", &InputControl::reloadGun)
        .op("throwGernade", &InputControl::throwGernade)
        .op("zoomWeapon", &InputControl::zoomWeapon)
        .op("changeWeapon", &InputControl::changeWeapon)
        .field("fireHold", &InputControl::fireHold)
        .field("firePress", &InputControl::firePress)
        .field("reloadPress", &InputControl::reloadPress)
        .field("fireModePress", &InputControl::fireModePress)
        .field("jumpHold", &InputControl::jumpHold)
        .field("jumpPress", &InputControl::jumpPress)
        .field("crouchHold", &InputControl::crouchHold)
        .field("proneHold", &InputControl::proneHold)
        .field("sprintHold", &InputControl::sprintHold)
        .field("zoomHold", &InputControl::zoomHold)
        .field("zoomTogglePress", &InputControl::zoomTogglePress)
        .field("zoomPress", &InputControl::zoomPress)
        .field("leanLeftHold", &InputControl::leanLeftHold)
        .field("leanRightHold", &InputControl::leanRightHold)
        .field("useHold", &InputControl::useHold)
        .field("usePress", &InputControl::usePress)
        .field("usePressUp", &InputControl::usePressUp)
        .field("toggleCameraHold", &InputControl::toggleCameraHold)
        .field("toggleCameraDown", &InputControl::toggleCameraDown)
        .field("grenadeHold", &InputControl::grenadeHold)
        .field("deadzonePress", &InputControl::deadzonePress)
        .field("meleePress", &InputControl::meleePress)
        .field("flashlightPress", &InputControl::flashlightPress)
        .field("holsterPress", &InputControl::holsterPress)
        .field("dropPress", &InputControl::dropPress)
        .field("bulletTimePress", &InputControl::bulletTimePress)
        .field("helpPress", &InputControl::helpPress)
        .field("menuPress", &InputControl::menuPress)
        .field("pausePress", &InputControl::pausePress)
        .field("selectNextPress", &InputControl::selectNextPress)
        .field("selectPrevPress", &InputControl::selectPrevPress)
        .field("selectGrenPress", &InputControl::selectGrenPress)
        .field("selectWeap1Press", &InputControl::selectWeap1Press)
        .field("selectWeap2Press", &InputControl::selectWeap2Press)
        .field("selectWeap3Press", &InputControl::selectWeap3Press)
        .field("selectWeap4Press", &InputControl::selectWeap4Press)
        .field("selectWeap5Press", &InputControl::selectWeap5Press)
        .field("selectWeap6Press", &InputControl::selectWeap6Press)
        .field("selectWeap7Press", &InputControl::selectWeap7Press)
        .field("selectWeap8Press", &InputControl::selectWeap8Press)
        .field("selectWeap9Press", &InputControl::selectWeap9Press)
        .field("selectWeap0Press", &InputControl::selectWeap0Press)
        .field("mouseWheel", &InputControl::mouseWheel)
        .field("leftHold", &InputControl::leftHold)
        .field("rightHold", &InputControl::rightHold)
        .field("forwardHold", &InputControl::forwardHold)
        .field("backHold", &InputControl::backHold)
        .field("moveXButton", &InputControl::moveXButton)
        .field("moveYButton", &InputControl::moveYButton)
        .field("deadzone", &InputControl::deadzone)
        .field("mouseLookScale", &InputControl::mouseLookScale)
        .field("invertLookY", &InputControl::invertLookY)
        .field("moveX", &InputControl::moveX)
        .field("moveY", &InputControl::moveY)
        .field("lookX", &InputControl::lookX)
        .field("lookY", &InputControl::lookY)
        .field("xboxDpadLeftHold", &InputControl::xboxDpadLeftHold)
        .field("xboxDpadRightHold", &InputControl::xboxDpadRightHold)
        .field("xboxDpadUpHold", &InputControl::xboxDpadUpHold)
        .field("xboxDpadDownHold", &InputControl::xboxDpadDownHold)
        .field("xboxDpadLeftPress", &InputControl::xboxDpadLeftPress)
        .field("xboxDpadRightPress", &InputControl::xboxDpadRightPress)
        .field("xboxDpadUpPress", &InputControl::xboxDpadUpPress)
        .field("xboxDpadDownPress", &InputControl::xboxDpadDownPress)
        .field("useSystem_Controls", &InputControl::useSystem_Controls)
        .field("usingJoyStick", &InputControl::usingJoyStick)
        .field("currentWeapon", &InputControl::currentWeapon);
}
