/*
 * Holds the sway's state between fixed steps: handles found in start, tuning values, and the
 * smoothing state that fixedUpdate carries forward.
 */
#pragma once
// Makes the held weapon trail fast turns of the view and bob with the player's steps, and hands
// the positional sway offsets to Ironsights.
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/math.h"

class KitWalker;
class Ironsights;
class KitWeapon;
class KitHorizontalBob;
class KitPlayer;
class InputControl;
class KitCameraControl;

class GunSway : public rh::Behaviour<GunSway> {
public:
    rh::Handle<KitWalker> KitWalkerComponent;
    rh::Handle<Ironsights> IronsightsComponent;
    // Refreshed at each fixed step, unlike the handles that start fills.
    rh::Handle<KitWeapon> KitWeaponComponent;
    rh::Handle<KitHorizontalBob> KitHorizontalBobComponent;
    rh::Handle<KitPlayer> KitPlayerComponent;
    rh::Handle<InputControl> InputComponent;
    rh::Handle<KitCameraControl> KitCameraControlComponent;
    rh::Handle<rh::GameObject> cameraObj;
    // Must be set before start runs, which finds the player's components through it.
    rh::Handle<rh::GameObject> playerObj;
    rh::Handle<rh::GameObject> myTransform;
    float dampSpeed = 0.001f;
    // Smoothing velocities for pitch and yaw, kept from step to step.
    float dampVelocity1 = 0;
    float dampVelocity2 = 0;
    rh::Vec3 targetRotation{};
    // The trailing copy of the view angles; its gap to targetRotation produces the sway.
    rh::Vec3 targetRotation2{};
    rh::Vec3 tempEulerAngles{};
    float localSide = 0;
    float localRaise = 0;
    // Limit and gain of the sway, recomputed before use in each full step.
    float swingAmt = 0.035f;
    float swingSpeed = 9;
    float zAxis1 = 0;
    float zAxis2 = 0;
    float gunBobRoll = 10;
    float gunBobYaw = 16;
    float swayAmount = 1;
    float swayVal = 1;
    float walkBobYawAmount = 1;
    float walkBobRollAmount = 1;
    float sprintBobYawAmount = 1;
    float sprintBobRollAmount = 1;
    bool dzAiming = false;
    float zDampVel = 0;
    float zDamp = 0;

    void start() override;
    void fixedUpdate() override;

    static void bind(rh::Binder<GunSway>& b);

private:
    void logMissing(uint32_t bit, const char* what);

    rh::LogOnce missingLogged_;
};
