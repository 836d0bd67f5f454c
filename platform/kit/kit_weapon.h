#pragma once
// One weapon of the first-person kit: its tuning and its live firing state. The weapon view
// (position, zoom, sway, pivot) reads these every physics step. A spear gun fires while the fire
// control is held, one spear per fireRate seconds, from a magazine of bulletsPerClip spears, and
// reloads for reloadTime seconds when asked or when the magazine runs dry. Each spear leaves
// from the view (the look component above the weapon) along its forward direction.
#include <cstdint>
#include <memory>

#include "platform/core/engine.h"
#include "platform/kit/kit_controls.h"

class KitPlayer;
class KitSpear;
namespace rh {
class AudioSource;
struct AudioClip;
}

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

    // Magazine and reload.
    int32_t bulletsPerClip = 3;
    int32_t bulletsLeft = 3;
    float reloadTime = 1.5f;  // scaled seconds
    bool reloading = false;
    bool autoReload = true;   // an empty magazine reloads by itself
    int32_t shotsFired = 0;   // spears fired since the weapon was created
    int32_t spearHits = 0;    // of those, the ones that struck a character

    // The spears this gun fires.
    float spearSpeed = 30;
    float spearSink = 1.5f;
    float spearRadius = 0.05f;
    float spearDamage = 50;
    float spearForce = 2;
    float spearLifetime = 6;
    // Optional: an inactive object to copy for each spear (its look); without one a bare spear
    // object is made. Optional muzzle: where the spear leaves; the view's position otherwise.
    rh::Handle<rh::GameObject> spearTemplate;
    rh::Handle<rh::GameObject> muzzle;
    // Optional: the gun's tip, where the spear is seen to leave (it still flies from the muzzle).
    rh::Handle<rh::GameObject> tip;

    // Sounds: the shot, played on shotSource as each spear leaves, and the hit each spear makes
    // in a character. Either may be left unset: the gun is then silent there.
    rh::Handle<rh::AudioSource> shotSource;
    std::shared_ptr<const rh::AudioClip> shotSound;
    std::shared_ptr<const rh::AudioClip> spearHitSound;

    void fixedUpdate() override;
    void remapReferences(const rh::Remap& remap) override;

    // Fires once now if the weapon is ready and loaded, whatever the fire control says.
    // Returns the spear, or nullptr.
    KitSpear* fireOnce();
    // Starts a reload unless one runs or the magazine is full.
    void Reload();
    // Whether the fire rate, the weapon switch and the reload allow a shot now.
    bool readyToFire() const;

    static void bind(rh::Binder<KitWeapon>& b);

private:
    KitPlayer* findPlayer();
    void finishReload();
    void setReloading(bool on);
    rh::Transform* view() const;

    rh::Handle<KitPlayer> player_;
    rh::KitControlsLink input_;
    double reloadStartTime_ = -10;
    bool playerSearched_ = false;
};
