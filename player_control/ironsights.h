#pragma once
// Places the held weapon in front of the camera every physics step: smoothed position, recoil,
// idle sway, stance offsets, the parent's return to level, the bob amounts of the kit's camera
// bobs, and the aim pose with its field of view, sights sounds and sensitivity.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/component_cache.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/kit/kit_weapon_view.h"
#include "shared/enum_info.h"

namespace rh {
class Animation;
struct AudioClip;
class AudioSource;
class Camera;
}  // namespace rh
class KitMouseLook;
class KitWeaponSet;
class KitWalker;
class KitVerticalBob;
class KitHorizontalBob;
class KitPlayer;
class KitWeapon;
class InputControl;
class WeaponPivot;

class Ironsights : public rh::Behaviour<Ironsights, rh::KitWeaponView> {
public:
    enum zoomType : int32_t { hold = 0, toggle = 1, both = 2 };

    rh::Handle<KitMouseLook> KitMouseLookComponent;
    rh::Handle<KitWeaponSet> KitWeaponSetComponent;
    rh::Handle<KitWalker> KitWalkerComponent;
    rh::Handle<KitVerticalBob> KitVerticalBobComponent;
    rh::Handle<KitHorizontalBob> KitHorizontalBobComponent;
    rh::Handle<KitPlayer> KitPlayerComponent;
    rh::Handle<InputControl> InputComponent;
    rh::Handle<KitWeapon> KitWeaponComponent;
    rh::Handle<WeaponPivot> WeaponPivotComponent;
    rh::Handle<rh::Animation> GunAnimationComponent;
    rh::Handle<rh::GameObject> playerObj;
    rh::Handle<rh::GameObject> weaponObj;
    rh::Handle<rh::GameObject> CameraObj;
    rh::Handle<rh::Camera> WeapCameraObj;
    rh::Handle<rh::GameObject> gunObj;
    rh::Handle<rh::GameObject> gun;  // the object whose local position this component drives
    float nextPosX = 0;
    float nextPosY = 0;
    float nextPosZ = 0;
    float zPosRecNext = 0;
    float newPosX = 0;
    float newPosY = 0;
    float newPosZ = 0;
    float zPosRec = 0;
    rh::Vec3 dampVel{};
    float recZDamp = 0;
    float defaultFov = 75;
    float sprintFov = 85;
    float weaponCamFovDiff = 20;
    float nextFov = 75;
    float newFov = 75;
    float FovSmoothSpeed = 0.15f;
    float dampFOV = 0;
    bool dzAiming = false;
    zoomType zoomMode = both;
    std::shared_ptr<const rh::AudioClip> sightsUpSnd;
    std::shared_ptr<const rh::AudioClip> sightsDownSnd;
    bool zoomSfxState = true;
    bool reloading = false;
    float sprintStrafeRoll = 2;
    float walkStrafeRoll = 1;
    float lookRoll = 1;
    float btLookRoll = 1;
    float swimLookRoll = 1;
    float rollReturnSpeed = 4;
    float rollReturnSpeedSwim = 2;
    float idleBobAmt = 1;
    float swimBobAmt = 1;
    float strafeSideAmt = 0;
    float pivotBobAmt = 0;

    float WalkHorizontalBobAmount = 0.05f;
    float WalkVerticalBobAmount = 0.11f;
    float WalkBobPitchAmount = 0.0175f;
    float WalkBobRollAmount = 0.01f;
    float WalkBobYawAmount = 0.01f;
    float WalkBobSpeed = 12;
    float CrouchHorizontalBobAmount = 0.075f;
    float CrouchVerticalBobAmount = 0.11f;
    float CrouchBobPitchAmount = 0.025f;
    float CrouchBobRollAmount = 0.055f;
    float CrouchBobYawAmount = 0.055f;
    float CrouchBobSpeed = 8;
    float ProneHorizontalBobAmount = 0.25f;
    float ProneVerticalBobAmount = 0.075f;
    float ProneBobPitchAmount = 0.04f;
    float ProneBobRollAmount = 0.03f;
    float ProneBobYawAmount = 0.1f;
    float ProneBobSpeed = 8;
    float ZoomHorizontalBobAmount = 0.016f;
    float ZoomVerticalBobAmount = 0.0075f;
    float ZoomBobPitchAmount = 0.001f;
    float ZoomBobRollAmount = 0.008f;
    float ZoomBobYawAmount = 0.008f;
    float ZoomBobSpeed = 8;
    float SprintHorizontalBobAmount = 0.135f;
    float SprintVerticalBobAmount = 0.16f;
    float SprintBobPitchAmount = 0.12f;
    float SprintBobRollAmount = 0.075f;
    float SprintBobYawAmount = 0.075f;
    float SprintBobSpeed = 19;

    float horizontalGunPosAmt = -0.02f;
    float weaponSprintXPositionAmt = 0;
    float HBamt = 0.075f;
    float HRamt = 0.125f;
    float HYamt = 0.125f;
    float HPamt = 0.1f;
    float GBamt = 0.075f;
    float gunup = 0.015f;
    float gunRunSide = 1;
    float gunRunUp = 1;
    float sprintBob = 0;
    float sprintBobAmtX = 0;
    float sprintBobAmtY = 0;
    float yDampSpeed = 0;
    float zDampSpeed = 0;
    float bobDir = 0;
    float bobMove = 0;
    float sideMove = 0;
    float switchMove = 0;
    float climbMove = 0;
    float jumpmove = 0;
    float jumpAmt = 0;
    float idleX = 0;
    float idleY = 0;
    float side = 0;
    float raise = 0;
    float gunAnimTime = 0;
    float proneSwayX = 0;
    float proneSwayY = 0;
    rh::Handle<rh::AudioSource> aSource;
    rh::Handle<rh::GameObject> pivot;
    float pivotAmt = 0;
    float dampVel2 = 0;
    float rotateAmtNeutral = 0;
    float gunPosBack = 0;
    float gunPosUp = 0;
    float gunPosSide = 0;

    void start() override;
    void fixedUpdate() override;

    // The kit's weapon view: the weapon's reload lowers the gun; the kit's player reads zoomMode
    // from here every frame, so the scene or a menu may change it at any time.
    void setReloading(bool on) override { reloading = on; }
    int32_t kitZoomMode() const override { return static_cast<int32_t>(zoomMode); }

    static void bind(rh::Binder<Ironsights>& b);

private:
    // The held gun's animation player, looked up again when the gun changes.
    rh::ComponentCache<rh::Animation> gunAnim_;
    // One row of the bob accumulator table: targets of GBamt, HBamt, HPamt, HRamt, HYamt.
    struct BobRow {
        float gb, hb, hp, hr, hy;
    };
    void followRow(const BobRow& row, float sdt);
    void followAirborne(float sdt);
    void directOutput(KitVerticalBob& v, KitHorizontalBob& h, float amountScale) const;
    void swappedOutput(KitVerticalBob& v, KitHorizontalBob& h, float amountScale) const;
    void updateFov(float dt);
    // The hip targets on x and y; deadzone aiming keeps the weapon there too.
    void hipTargetsXY(const KitWalker& w, const KitWeapon& g, const KitHorizontalBob& h,
                      const KitVerticalBob& v, float bobScale);
    bool aimDecision(const KitPlayer& p, const KitWeapon& g, const KitWeaponSet& s,
                     double t) const;
    void aimPose(KitPlayer& p, KitWalker& w, KitWeapon& g, KitHorizontalBob& h,
                 KitVerticalBob& v, KitMouseLook& l, float dt, float sdt, float bobScale,
                 float amountScale);
    void playSights(const std::shared_ptr<const rh::AudioClip>& clip);
    void logMissing(uint32_t bit, const char* what);

    float rememberedInputX_ = 0;
    float rememberedInputY_ = 0;
    rh::LogOnce missingLogged_;
};

template <>
struct EnumInfo<Ironsights::zoomType> {
    static constexpr std::array<rh::EnumName, 3> names{
        {{"hold", 0}, {"toggle", 1}, {"both", 2}}};
};
