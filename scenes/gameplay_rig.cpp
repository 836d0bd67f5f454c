// The player rig: the diver's body with the kit and the input hub, the main camera with look and
// camera control, the sway / pivot / gun chain under the camera with two spear guns, and the
// shark cage the levels may start in.
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/kit_camera_control.h"
#include "platform/kit/kit_horizontal_bob.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_vertical_bob.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_set.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "player_control/gun_sway.h"
#include "player_control/input_control.h"
#include "player_control/ironsights.h"
#include "player_control/weapon_pivot.h"
#include "scenes/art/scene_art.h"
#include "scenes/gameplay_parts.h"

namespace scenes::gameplay {

namespace {

// Slots the weapon-change button alternates between.
constexpr int kSpearGunSlot = 1;
constexpr int kLongGunSlot = 4;

KitWeapon& spearGun(rh::Scene& s, const std::string& name, rh::GameObject& parent) {
    rh::GameObject& o = s.createObject(name, &parent);
    KitWeapon& w = o.addComponent<KitWeapon>();
    rh::GameObject& tip = s.createObject(name + "_Tip", &o);
    tip.transform().setLocalPosition({0, 0.01f, 0.62f});
    w.tip = &tip;
    rh::Animation& anim = o.addComponent<rh::Animation>();
    anim.playAutomatically = false;
    anim.addClip("RifleSprinting", 1.0f, rh::WrapMode::Loop);
    anim.addClip("PistolSprinting", 1.0f, rh::WrapMode::Loop);
    w.weaponUnzoomXPosition = 0.12f;
    w.weaponUnzoomYPosition = -0.14f;
    w.weaponUnzoomZPosition = 0.3f;
    w.weaponZoomXPosition = 0;
    w.weaponZoomYPosition = -0.08f;
    w.weaponZoomZPosition = 0.22f;
    w.weaponSprintXPosition = 0.16f;
    w.weaponSprintYPosition = -0.2f;
    w.weaponSprintZPosition = 0.22f;
    // The shot is heard from the gun in the hands; the hit rides on each spear to where it strikes.
    rh::AudioSource& shot = o.addComponent<rh::AudioSource>();
    shot.spatialBlend = 0;
    shot.ducksMusic = true;
    w.shotSource = &shot;
    w.shotSound = rh::makeClip("spear_shot", 0.6f);
    w.spearHitSound = rh::makeClip("spear_hit", 0.4f);
    return w;
}

}  // namespace

Rig buildPlayerRig(rh::Scene& s) {
    Rig rig;

    rh::GameObject& player = s.createObject("vorl_Player");
    KitPlayer& P = player.addComponent<KitPlayer>();
    KitWalker& W = player.addComponent<KitWalker>();
    player.addComponent<KitHorizontalBob>();
    player.addComponent<KitVerticalBob>();
    InputControl& in = player.addComponent<InputControl>();
    Ironsights& sights = player.addComponent<Ironsights>();
    // The diver floats: no gravity, and the body never tips over.
    rh::Rigidbody& body = player.addComponent<rh::Rigidbody>();
    body.useGravity = false;
    body.freezeRotation = true;
    body.drag = 2;
    rh::CapsuleCollider& hull = player.addComponent<rh::CapsuleCollider>();
    hull.radius = 0.4f;
    hull.height = 1.8f;
    W.swimming = true;
    P.walker = &W;
    rh::GameObject& fx = s.createObject("otherfx", &player);
    P.otherfx = &fx.addComponent<rh::AudioSource>();
    P.die = rh::makeClip("player_die", 2.0f);
    P.dieDrown = rh::makeClip("player_drown", 3.0f);
    art::dressDiverBubbles(s, player);

    rh::GameObject& camera = s.createObject("Main Camera");
    rh::Camera& cam = camera.addComponent<rh::Camera>();
    cam.fieldOfView = 75;
    cam.backgroundColor = {0.05f, 0.25f, 0.4f, 1};
    camera.addComponent<rh::AudioListener>();
    KitMouseLook& look = camera.addComponent<KitMouseLook>();
    KitCameraControl& control = camera.addComponent<KitCameraControl>();
    control.playerObj = &player;
    control.MouseLookComponent = &look;

    rh::GameObject& swayRoot = s.createObject("GunSway", &camera);
    GunSway& sway = swayRoot.addComponent<GunSway>();
    sway.cameraObj = &camera;
    sway.playerObj = &player;
    rh::GameObject& pivotYaw = s.createObject("WeaponPivot", &swayRoot);
    WeaponPivot& pivot = pivotYaw.addComponent<WeaponPivot>();
    pivotYaw.addComponent<rh::Animation>().addClip("WeaponPivotVert", 0.5f);
    rh::GameObject& pivotPitch = s.createObject("WeaponPivotPitch", &pivotYaw);
    rh::GameObject& gunParent = s.createObject("GunParent", &pivotPitch);
    KitWeapon& gun = spearGun(s, "SpearGun", gunParent);
    gun.fireRate = 0.6f;
    gun.bulletsPerClip = gun.bulletsLeft = 3;
    gun.spearDamage = 50;
    // The long gun hits harder and flies flatter but holds one spear at a time.
    KitWeapon& longGun = spearGun(s, "sniper", gunParent);
    longGun.fireRate = 1.2f;
    longGun.bulletsPerClip = longGun.bulletsLeft = 1;
    longGun.spearDamage = 120;
    longGun.spearSpeed = 45;
    longGun.spearSink = 0.5f;
    longGun.zoomFOV = 35;
    longGun.gameObject().setActive(false);
    art::dressSpearGun(s, gun.gameObject(), false);
    art::dressSpearGun(s, longGun.gameObject(), true);
    // Every spear is a copy of one inactive look, so a spear in flight or stuck in a fish shows.
    rh::GameObject& templates = s.createObject("GearTemplates");
    templates.setActive(false);
    gun.spearTemplate = longGun.spearTemplate = &art::buildSpearTemplate(s, templates);
    rh::GameObject& pivotPoint = s.createObject("pivot", &swayRoot);
    pivotPoint.transform().setLocalPosition({0, -0.1f, 0.2f});
    pivot.pivot = &pivotPoint;

    rh::GameObject& weaponRig = s.createObject("weaponObj", &camera);
    KitWeaponSet& set = weaponRig.addComponent<KitWeaponSet>();
    set.weapons.assign(kLongGunSlot + 1, rh::Handle<rh::GameObject>());
    set.weapons[kSpearGunSlot] = &gun.gameObject();
    set.weapons[kLongGunSlot] = &longGun.gameObject();
    set.currentWeapon = kSpearGunSlot;

    // The held gun is drawn by a camera of its own, over the world and with its own field of view.
    rh::GameObject& weaponCamera = s.createObject("WeaponCamera", &camera);
    rh::Camera& weapCam = weaponCamera.addComponent<rh::Camera>();
    weapCam.depth = 1;
    weapCam.nearClipPlane = 0.01f;
    weapCam.cullingMask = rh::kLayerWeapon;
    weapCam.clearMode = rh::Camera::ClearMode::DepthOnly;
    sights.WeapCameraObj = &weapCam;

    P.WeaponSetComponent = &set;
    P.IronsightsComponent = &sights;
    P.WeaponPivotComponent = &pivot;

    sights.playerObj = &player;
    sights.weaponObj = &weaponRig;
    sights.CameraObj = &camera;
    sights.gunObj = &gun.gameObject();
    sights.gun = &gun.gameObject();
    sights.KitWeaponComponent = &gun;
    sights.pivot = &pivotPoint;
    sights.sightsUpSnd = rh::makeClip("sights_up", 0.3f);
    sights.sightsDownSnd = rh::makeClip("sights_down", 0.3f);

    in.sniper = &longGun.gameObject();

    // One cage for every level; a level that starts in it shows and places it.
    rh::GameObject& cage = s.createObject("vorl_Cage");
    rh::Animator& cageAnim = cage.addComponent<rh::Animator>();
    cageAnim.addParameter("CageDown", rh::AnimatorParameterType::Bool);
    art::dressCage(cage);
    cage.setActive(false);

    rig.player = &player;
    rig.camera = &camera;
    rig.cage = &cage;
    rig.input = &in;
    return rig;
}

}  // namespace scenes::gameplay
