/*
 * Runs a spear gun's firing and reload cycle on the physics step. Each step settles the timers
 * first, then acts on the player's controls, and a shot goes through the same path whether the
 * held control or a direct fireOnce call asks for it. That path checks the timing and the
 * magazine, builds and configures a spear, launches it and only then books the shot. The cached
 * player links the gun to its weapon set, walker and weapon view, so it has to be looked up before
 * the const helpers, which read the cache without searching.
 */
#include "platform/kit/kit_weapon.h"

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/kit/kit_camera_control.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_spear.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/kit_weapon_set.h"
#include "platform/physics/rigidbody.h"

// Returns the cached player, or scans the scene for it once. A player whose weapon set lists this
// very object wins over the first one found, so with several rigs each gun finds its own holder.
KitPlayer* KitWeapon::findPlayer() {
    if (KitPlayer* p = player_.get()) return p;
    if (playerSearched_) return nullptr;
    // Latched before the scan, so a scene without a player costs one search and not one every
    // physics step. Once it is set, a later call returns only what the cache still holds.
    playerSearched_ = true;
    // The player whose weapon set holds this weapon; a scene with one rig has just one.
    KitPlayer* first = nullptr;
    for (KitPlayer* p : engine().findObjectsOfType<KitPlayer>(true)) {
        if (!first) first = p;
        if (KitWeaponSet* set = p->WeaponSetComponent.get()) {
            for (const auto& w : set->weapons) {
                if (w.get() == &gameObject()) {
                    player_ = p;
                    return p;
                }
            }
        }
    }
    // No set lists this weapon: settle for the first player found, which is null when there is
    // none.
    player_ = first;
    return first;
}

// Finds the transform that aims the shot: the look component at or above the weapon, else the
// camera control that names the cached player. On null, fireOnce aims with the weapon's own
// transform.
rh::Transform* KitWeapon::view() const {
    if (KitMouseLook* look = gameObject().getComponentInParent<KitMouseLook>())
        return &look->transform();
    if (KitPlayer* p = player_.get()) {
        for (KitCameraControl* cc : engine().findObjectsOfType<KitCameraControl>()) {
            if (cc->playerObj.get() == &p->gameObject()) return &cc->transform();
        }
    }
    return nullptr;
}

bool KitWeapon::readyToFire() const {
    const double now = engine().gameTime();
    if (reloading || unarmed) return false;
    if (now < double(shootStartTime) + double(fireRate)) return false;
    if (KitPlayer* p = player_.get()) {
        if (KitWeaponSet* set = p->WeaponSetComponent.get())
            if (now < double(set->switchTime) + double(readyTime)) return false;
    }
    return true;
}

// Both the start and the end of a reload pass through here, so the gun's flag and the view's flag
// change together.
void KitWeapon::setReloading(bool on) {
    reloading = on;
    // The weapon view keeps its own reloading flag (it lowers the gun and blocks the sights).
    if (KitPlayer* p = player_.get()) {
        if (rh::KitWeaponView* sights = p->IronsightsComponent.get()) sights->setReloading(on);
    }
}

// Only starts the clock; the magazine stays as it is until finishReload. A clip size of 0 counts
// as full, so an automatic reload does not start either.
void KitWeapon::Reload() {
    if (reloading || unarmed || bulletsLeft >= bulletsPerClip) return;
    // The double drives the reload timer, while the float field gets a rounded copy for readers
    // outside.
    reloadStartTime_ = engine().gameTime();
    reloadLastStartTime = static_cast<float>(reloadStartTime_);
    setReloading(true);
}

void KitWeapon::finishReload() {
    bulletsLeft = bulletsPerClip;
    setReloading(false);
}

KitSpear* KitWeapon::fireOnce() {
    findPlayer();
    // Every refusal comes before a spear is created, so a failed call leaves no object behind and
    // spends no ammunition.
    if (!readyToFire() || bulletsLeft <= 0) return nullptr;
    KitPlayer* p = player_.get();
    if (p && (p->dead() || p->restarting)) return nullptr;

    rh::Transform* v = view();
    const rh::Transform& aim = v ? *v : transform();
    rh::GameObject* muzzleObj = muzzle.get();
    // The muzzle moves only the starting point; the direction still comes from the view.
    const rh::Vec3 origin = muzzleObj ? muzzleObj->transform().position() : aim.position();

    rh::GameObject* tmpl = spearTemplate.get();
    rh::GameObject& obj = tmpl ? engine().instantiate(*tmpl, nullptr) : engine().createObject("Spear");
    obj.transform().setPosition(origin);
    // A template may bring its own spear component and body; they are added only where missing, so
    // the copy does not end up with two.
    KitSpear* spear = obj.getComponent<KitSpear>();
    if (!spear) spear = &obj.addComponent<KitSpear>();
    if (!obj.getComponent<rh::Rigidbody>()) {
        // Moved by the spear while it flies; a body so it drops loose when a dead fish lets go.
        rh::Rigidbody& rb = obj.addComponent<rh::Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
    }
    // The tuning is copied into the spear, so changing these numbers on the gun affects later
    // shots and not one already flying.
    spear->speed = spearSpeed;
    spear->sink = spearSink;
    spear->radius = spearRadius;
    spear->damage = spearDamage;
    spear->force = spearForce;
    spear->lifetime = spearLifetime;
    spear->hitSound = spearHitSound;
    // The hit is heard where the spear strikes, so the spear carries a source of its own.
    if (spearHitSound && !obj.getComponent<rh::AudioSource>()) {
        rh::AudioSource& hitSource = obj.addComponent<rh::AudioSource>();
        hitSource.spatialBlend = KitSpear::kHitSpatialBlend;
        hitSource.ducksMusic = true;
    }
    if (p) spear->owner = &p->gameObject();
    spear->weapon = this;
    // Offset from the flight's start to the visible tip: a muzzle at (0, 1, 0) and a tip at (0.2,
    // 0.9, 0.5) give (0.2, -0.1, 0.5).
    if (rh::GameObject* tipObj = tip.get()) spear->launchOffset = tipObj->transform().position() - origin;
    spear->launch(aim.forward());
    // A copy of an inactive template needs switching on, and this waits until the spear is fully
    // set up and launched.
    obj.setActive(true);

    // This stamp starts the fireRate wait that readyToFire and fixedUpdate measure.
    shootStartTime = static_cast<float>(engine().gameTime());
    shooting = true;
    --bulletsLeft;
    ++shotsFired;
    if (rh::AudioSource* src = shotSource.get()) src->playOneShot(shotSound);
    if (p) {
        // Firing ends a sprint, as the weapon view expects.
        if (KitWalker* w = p->walker.get(); w && w->sprintActive) w->cancelSprint = true;
    }
    return spear;
}

void KitWeapon::fixedUpdate() {
    KitPlayer* p = findPlayer();
    if (!input_.bound()) input_.bind(engine(), p ? &p->gameObject() : nullptr);
    const double now = engine().gameTime();

    // Finishing comes before the controls are read, so a refilled gun can fire in this same step.
    // With reloadTime 1.5, a reload begun at 12.0 ends on the first step at or after 13.5.
    if (reloading && now >= reloadStartTime_ + double(reloadTime)) finishReload();
    shooting = now < double(shootStartTime) + double(fireRate);

    // A dead or restarting player's controls are ignored and no new reload starts, but a running
    // reload and the shooting flag have already been brought up to date above.
    if (p && (p->dead() || p->restarting)) return;
    rh::KitControls* controls = input_.get();
    // Reload is handled before fire, so when both are pressed with a part-empty magazine the
    // reload wins and readyToFire refuses the shot. With a full magazine Reload does nothing and
    // the shot goes ahead.
    if (controls && controls->reloadPress) Reload();
    if (controls && controls->fireHold && bulletsLeft > 0) fireOnce();
    // The empty gun reloads once its last shot has played out.
    if (autoReload && bulletsLeft <= 0 && !reloading &&
        now >= double(shootStartTime) + double(fireRate))
        Reload();
}

// Covers the private player_ as well as the public handles; a new object handle needs its own line
// here to take part in a remap.
void KitWeapon::remapReferences(const rh::Remap& remap) {
    remap.apply(spearTemplate);
    remap.apply(muzzle);
    remap.apply(shotSource);
    remap.apply(tip);
    remap.apply(player_);
}

// The object handles and sound clips are not among the bound fields, so they have to be set by
// other means.
void KitWeapon::bind(rh::Binder<KitWeapon>& b) {
    b.op("Reload", &KitWeapon::Reload)
        .field("bulletsPerClip", &KitWeapon::bulletsPerClip)
        .field("bulletsLeft", &KitWeapon::bulletsLeft)
        .field("reloadTime", &KitWeapon::reloadTime)
        .field("reloading", &KitWeapon::reloading)
        .field("autoReload", &KitWeapon::autoReload)
        .field("shotsFired", &KitWeapon::shotsFired)
        .field("spearSpeed", &KitWeapon::spearSpeed)
        .field("spearSink", &KitWeapon::spearSink)
        .field("spearRadius", &KitWeapon::spearRadius)
        .field("spearDamage", &KitWeapon::spearDamage)
        .field("spearForce", &KitWeapon::spearForce)
        .field("spearLifetime", &KitWeapon::spearLifetime)
        .field("shootStartTime", &KitWeapon::shootStartTime)
        .field("reloadLastStartTime", &KitWeapon::reloadLastStartTime)
        .field("reloadLastTime", &KitWeapon::reloadLastTime)
        .field("recoveryTime", &KitWeapon::recoveryTime)
        .field("recoveryTimeAmt", &KitWeapon::recoveryTimeAmt)
        .field("shooting", &KitWeapon::shooting)
        .field("fireRate", &KitWeapon::fireRate)
        .field("readyTime", &KitWeapon::readyTime)
        .field("meleeSwingDelay", &KitWeapon::meleeSwingDelay)
        .field("unarmed", &KitWeapon::unarmed)
        .field("zoomIsBlock", &KitWeapon::zoomIsBlock)
        .field("shootFromBlock", &KitWeapon::shootFromBlock)
        .field("randZkick", &KitWeapon::randZkick)
        .field("kickBackAmtZoom", &KitWeapon::kickBackAmtZoom)
        .field("kickBackAmtUnzoom", &KitWeapon::kickBackAmtUnzoom)
        .field("pullBackAmt", &KitWeapon::pullBackAmt)
        .field("fireHoldMult", &KitWeapon::fireHoldMult)
        .field("weaponUnzoomXPosition", &KitWeapon::weaponUnzoomXPosition)
        .field("weaponUnzoomYPosition", &KitWeapon::weaponUnzoomYPosition)
        .field("weaponUnzoomZPosition", &KitWeapon::weaponUnzoomZPosition)
        .field("weaponSprintXPosition", &KitWeapon::weaponSprintXPosition)
        .field("weaponSprintYPosition", &KitWeapon::weaponSprintYPosition)
        .field("weaponSprintZPosition", &KitWeapon::weaponSprintZPosition)
        .field("weaponZoomXPosition", &KitWeapon::weaponZoomXPosition)
        .field("weaponZoomYPosition", &KitWeapon::weaponZoomYPosition)
        .field("weaponZoomZPosition", &KitWeapon::weaponZoomZPosition)
        .field("weaponBackstabXPosition", &KitWeapon::weaponBackstabXPosition)
        .field("weaponBackstabYPosition", &KitWeapon::weaponBackstabYPosition)
        .field("weaponBackstabZPosition", &KitWeapon::weaponBackstabZPosition)
        .field("idleSwayAmt", &KitWeapon::idleSwayAmt)
        .field("swimIdleSwayAmt", &KitWeapon::swimIdleSwayAmt)
        .field("zoomIdleSwayAmt", &KitWeapon::zoomIdleSwayAmt)
        .field("sprintBobAmountX", &KitWeapon::sprintBobAmountX)
        .field("sprintBobAmountY", &KitWeapon::sprintBobAmountY)
        .field("walkBobAmountX", &KitWeapon::walkBobAmountX)
        .field("walkBobAmountY", &KitWeapon::walkBobAmountY)
        .field("zBobWalk", &KitWeapon::zBobWalk)
        .field("zBobSprint", &KitWeapon::zBobSprint)
        .field("pivotBob", &KitWeapon::pivotBob)
        .field("pivotBobSpeed", &KitWeapon::pivotBobSpeed)
        .field("PistolSprintAnim", &KitWeapon::PistolSprintAnim)
        .field("strafeSideUnzoom", &KitWeapon::strafeSideUnzoom)
        .field("strafeSideSprint", &KitWeapon::strafeSideSprint)
        .field("strafeSideZoom", &KitWeapon::strafeSideZoom)
        .field("swayAmountUnzoomed", &KitWeapon::swayAmountUnzoomed)
        .field("swayAmountZoomed", &KitWeapon::swayAmountZoomed)
        .field("zoomFOV", &KitWeapon::zoomFOV)
        .field("zoomFOVDz", &KitWeapon::zoomFOVDz)
        .field("zoomSensitivity", &KitWeapon::zoomSensitivity)
        .field("spearHits", &KitWeapon::spearHits)
        .field("horizontalDZ", &KitWeapon::horizontalDZ)
        .field("verticalDZUpper", &KitWeapon::verticalDZUpper)
        .field("verticalDZLower", &KitWeapon::verticalDZLower);
}
