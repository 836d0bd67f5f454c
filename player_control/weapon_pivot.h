#pragma once
// Turns the held weapon about a pivot relative to the view: deadzone aiming inside the
// weapon's box of angles, sway leading ahead of the look, or a smooth return to straight ahead.
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/kit/kit_weapon_view.h"

namespace rh {
class Animation;
}
class GunSway;
class KitPlayer;
class KitWalker;
class KitWeapon;
class KitMouseLook;
class InputControl;
class KitWeaponSet;
class Ironsights;

class WeaponPivot : public rh::Behaviour<WeaponPivot, rh::KitWeaponView> {
public:
    rh::Handle<GunSway> GunSwayComponent;
    rh::Handle<KitPlayer> KitPlayerComponent;
    rh::Handle<KitWalker> KitWalkerComponent;
    rh::Handle<KitWeapon> KitWeaponComponent;
    rh::Handle<KitMouseLook> KitMouseLookComponent;
    rh::Handle<InputControl> InputComponent;
    rh::Handle<KitWeaponSet> KitWeaponSetComponent;
    rh::Handle<Ironsights> IronsightsComponent;
    rh::Handle<rh::GameObject> playerObj;
    bool noDeadzoneAiming = false;
    bool deadzoneLooking = false;
    bool deadzoneZooming = false;
    bool swayLeadingMode = false;
    bool wasDeadzoneZooming = false;
    bool swayLeadingFollowCrosshair = true;
    float verticalSpeed = 1;
    float horizontalSpeed = 1;
    float swayAmount = 1;
    float neutralSpeed = 0.2f;
    rh::Handle<rh::GameObject> pivot;
    rh::Handle<rh::GameObject> childTransform;  // the pitched part: this object's first child
    rh::Handle<rh::GameObject> myTransform;     // the yawed part: this object
    float angleDiff = 0;
    float cameraParentYaw = 0;
    rh::Vec3 rotateAmtNeutral{};
    rh::Vec3 mouseOffsetTarg{};
    rh::Vec3 velocity2{};
    float velocity3 = 0;
    rh::Handle<rh::Animation> PivotAnimComponent;
    float y = 0;
    float sumY = 0;
    float x = 0;
    float sumX = 0;
    bool init = false;
    bool dzSprintState = false;
    bool dzProneState = false;
    bool dzClimbState = false;
    bool dzAimState = false;
    bool dzZoomState = false;
    float swayAmt = 0;
    float maxFreeAimFOV = 15;

    void start() override;
    void fixedUpdate() override;

    void PlayAnim();
    // The kit's weapon view: the vertical bob's step plays the dip.
    void playBobAnimation() override { PlayAnim(); }
    void ToggleDeadzoneZooming();
    void ToggleSwayLeadingMode();

    static void bind(rh::Binder<WeaponPivot>& b);

private:
    void modeLogic(KitPlayer& p, KitWalker& w, const KitWeapon& g, const KitMouseLook& l,
                   const InputControl& in, double t);
    void hideCrosshair(KitPlayer& p);
    void logMissing(uint32_t bit, const char* what);

    rh::LogOnce missingLogged_;
};
