/*
 * Builds one player with its camera and gun as two separate object trees and hands the caller raw
 * pointers into them. The order inside matters: an object or component has to exist before another
 * one's field can be pointed at it, so most cross-links are written near the end. The builder adds
 * no frame of its own; the caller runs it while the scene loads and then steps the engine, after
 * which component set-up has run against finished wiring.
 */
#pragma once
// The player rig as the gameplay scene lays it out: player body with the kit and InputControl,
// main camera with look and camera control, the sway/pivot/gun chain under the camera and a
// weapon set with one weapon in slot 1. Shared by the rig tests and the rig benchmark.
#include "platform/anim/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/kit/kit_camera_control.h"
#include "platform/kit/kit_horizontal_bob.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_vertical_bob.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_set.h"
#include "platform/render/camera.h"
#include "player_control/gun_sway.h"
#include "player_control/input_control.h"
#include "player_control/ironsights.h"
#include "player_control/weapon_pivot.h"

namespace rh::test {

// Borrowed pointers, null until buildPlayerRigObjects fills them. The objects belong to the scene,
// so nothing here deletes them and a rig must not be used after its scene is gone.
struct PlayerRig {
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    GameObject* swayRoot = nullptr;
    GameObject* pivotYaw = nullptr;
    GameObject* pivotPitch = nullptr;
    GameObject* gunParent = nullptr;
    GameObject* gun = nullptr;
    GameObject* pivotPoint = nullptr;
    GameObject* weaponRig = nullptr;
    KitPlayer* P = nullptr;
    KitWalker* W = nullptr;
    KitHorizontalBob* H = nullptr;
    KitVerticalBob* V = nullptr;
    KitMouseLook* L = nullptr;
    KitCameraControl* C = nullptr;
    KitWeaponSet* S = nullptr;
    KitWeapon* G = nullptr;
    Animation* gunAnim = nullptr;
    Animation* pivotAnim = nullptr;
    Camera* cam = nullptr;
    InputControl* in = nullptr;
    Ironsights* sights = nullptr;
    WeaponPivot* pivot = nullptr;
    GunSway* sway = nullptr;
};

// Creates the rig's objects in the scene being built; set-up runs with the first frame.
inline void buildPlayerRigObjects(Engine& engine, PlayerRig& r) {
    r.player = &engine.createObject("Player");
    r.P = &r.player->addComponent<KitPlayer>();
    r.W = &r.player->addComponent<KitWalker>();
    r.H = &r.player->addComponent<KitHorizontalBob>();
    r.V = &r.player->addComponent<KitVerticalBob>();
    r.in = &r.player->addComponent<InputControl>();
    r.sights = &r.player->addComponent<Ironsights>();

    r.camera = &engine.createObject("Main Camera");
    r.cam = &r.camera->addComponent<Camera>();
    r.cam->fieldOfView = 75;
    r.L = &r.camera->addComponent<KitMouseLook>();
    r.C = &r.camera->addComponent<KitCameraControl>();
    // The camera stands beside the player, not under it, so the two are linked through fields
    // rather than by parentage.
    r.C->playerObj = r.player;
    r.C->MouseLookComponent = r.L;

    r.swayRoot = &engine.createObject("SwayRoot", r.camera);
    r.sway = &r.swayRoot->addComponent<GunSway>();
    r.sway->cameraObj = r.camera;
    r.sway->playerObj = r.player;
    r.pivotYaw = &engine.createObject("PivotYaw", r.swayRoot);
    r.pivot = &r.pivotYaw->addComponent<WeaponPivot>();
    r.pivotAnim = &r.pivotYaw->addComponent<Animation>();
    r.pivotAnim->addClip("WeaponPivotVert", 0.5f);
    r.pivotPitch = &engine.createObject("PivotPitch", r.pivotYaw);
    r.gunParent = &engine.createObject("GunParent", r.pivotPitch);
    r.gun = &engine.createObject("Gun", r.gunParent);
    r.G = &r.gun->addComponent<KitWeapon>();
    r.gunAnim = &r.gun->addComponent<Animation>();
    // The gun's clips wait for an explicit play, so a test starts from a still gun.
    r.gunAnim->playAutomatically = false;
    r.gunAnim->addClip("RifleSprinting", 1.0f);
    r.gunAnim->addClip("PistolSprinting", 1.0f);
    // PivotPoint is a sibling of PivotYaw, not a child: it follows the sway but stays put when the
    // yaw or pitch part turns.
    r.pivotPoint = &engine.createObject("PivotPoint", r.swayRoot);
    r.pivotPoint->transform().setLocalPosition({0, -0.1f, 0.2f});
    r.pivot->pivot = r.pivotPoint;

    r.weaponRig = &engine.createObject("WeaponRig", r.camera);
    r.S = &r.weaponRig->addComponent<KitWeaponSet>();
    // Slot 0 is an empty handle, so the gun has index 1 and currentWeapon must match it. Code that
    // walks the slots meets an empty one first.
    r.S->weapons = {Handle<GameObject>(), Handle<GameObject>(r.gun)};
    r.S->currentWeapon = 1;

    // These links point back from the player to parts created further down, which is why they
    // can't be set where the player is made.
    r.P->WeaponSetComponent = r.S;
    r.P->IronsightsComponent = r.sights;
    r.P->WeaponPivotComponent = r.pivot;

    // weaponObj is the holder of the weapon set, while gunObj and gun both name the same single
    // gun.
    r.sights->playerObj = r.player;
    r.sights->weaponObj = r.weaponRig;
    r.sights->CameraObj = r.camera;
    r.sights->gunObj = r.gun;
    r.sights->gun = r.gun;
    r.sights->KitWeaponComponent = r.G;
    r.sights->pivot = r.pivotPoint;
    r.sights->sightsUpSnd = makeClip("sightsUp", 0.3f);
    r.sights->sightsDownSnd = makeClip("sightsDown", 0.3f);
}

}  // namespace rh::test
