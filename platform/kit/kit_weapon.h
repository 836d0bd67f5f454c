#pragma once
// One weapon of the first-person kit: its tuning and its live firing state. The weapon view
// (position, zoom, sway, pivot) reads these every physics step; the firing behaviour that
// writes the live state arrives with the kit's weapon logic.
#include "platform/core/engine.h"

class KitWeapon : public rh::Behaviour<KitWeapon> {
public:
    // Live state, in game time.
    float shootStartTime = -10;
    float reloadLastStartTime = -10;
    float reloadLastTime = 1.2f;
    float recoveryTime = -10;
    float recoveryTimeAmt = 0.1f;
    bool shooting = false;

    // Firing.
    float fireRate = 0.1f;
    float readyTime = 0.6f;
    float meleeSwingDelay = 0;
    bool unarmed = false;
    bool zoomIsBlock = false;
    bool shootFromBlock = false;
    float randZkick = 0;

    // Recoil.
    float kickBackAmtZoom = -0.02f;
    float kickBackAmtUnzoom = -0.025f;
    float pullBackAmt = 0;
    float fireHoldMult = 0;

    // Positions relative to the weapon's parent.
    float weaponUnzoomXPosition = 0;
    float weaponUnzoomYPosition = 0;
    float weaponUnzoomZPosition = 0;
    float weaponSprintXPosition = 0;
    float weaponSprintYPosition = 0;
    float weaponSprintZPosition = 0;
    float weaponZoomXPosition = 0;
    float weaponZoomYPosition = 0;
    float weaponZoomZPosition = 0;
    float weaponBackstabXPosition = 0;
    float weaponBackstabYPosition = 0;
    float weaponBackstabZPosition = 0;

    // Idle sway and bob.
    float idleSwayAmt = 1;
    float swimIdleSwayAmt = 1;
    float zoomIdleSwayAmt = 1;
    float sprintBobAmountX = 1;
    float sprintBobAmountY = 1;
    float walkBobAmountX = 1;
    float walkBobAmountY = 1;
    float zBobWalk = 0;
    float zBobSprint = 0;
    float pivotBob = 0;
    float pivotBobSpeed = 1;
    bool PistolSprintAnim = false;
    float strafeSideUnzoom = 0;
    float strafeSideSprint = 0;
    float strafeSideZoom = 0;
    float swayAmountUnzoomed = 1;
    float swayAmountZoomed = 1;

    // Zoom.
    float zoomFOV = 55;
    float zoomFOVDz = 65;
    float zoomSensitivity = 0.5f;

    // Deadzone aiming box, degrees.
    float horizontalDZ = 10;
    float verticalDZUpper = 8;
    float verticalDZLower = 8;

    static void bind(rh::Binder<KitWeapon>& b);
};
