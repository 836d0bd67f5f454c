/*
 * Keeps the zoom flag current and carries out damage and death. A toggle press is answered in
 * fixedUpdate() and the zoom button in update(); both write `zoomed`, and neither raises it unless
 * canZoom() agrees. Damage enters at ApplyDamage(), which calls Die() once hit points run low.
 * Die() sets dead_, which turns away further damage and zooming, and starts the delayed routine
 * that reports to the game's hook.
 */
#include "platform/kit/kit_player.h"

#include <cmath>

#include "platform/kit/kit_walker.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_set.h"

void KitPlayer::start() {
    if (!walker) walker = getComponent<KitWalker>();
}

// Without a weapon set or a current weapon the answer is no. A missing walker does not forbid
// zooming; only a prone one does.
bool KitPlayer::canZoom() const {
    const KitWeaponSet* set = WeaponSetComponent.get();
    const KitWeapon* gun = set ? set->currentWeaponComponent() : nullptr;
    if (!gun || gun->unarmed || gun->reloading || !gun->gameObject().activeInHierarchy())
        return false;
    const KitWalker* w = walker.get();
    return !(w && w->prone);
}

void KitPlayer::fixedUpdate() {
    if (!input_.tried()) input_.bind(engine(), &gameObject());
    const rh::KitControls* controls = input_.get();
    if (!controls || !controls->zoomTogglePress || dead_ || restarting) return;
    // A flip, not a press held for a while: the zoom mode's hold timing in update() must not
    // read it, or a second flip soon after the first would be taken for the end of a short
    // press and leave the view zoomed.
    if (zoomed) {
        zoomed = false;
    } else if (canZoom()) {
        zoomed = true;
    }
}

void KitPlayer::update() {
    if (const rh::KitWeaponView* sights = IronsightsComponent.get()) {
        const int32_t mode = sights->kitZoomMode();
        if (mode >= 0) zoomMode = mode;
    }
    if (!input_.tried()) input_.bind(engine(), &gameObject());
    const rh::KitControls* controls = input_.get();
    if (!controls) return;
    if (dead_ || restarting) {
        zoomed = false;
        return;
    }
    const bool hold = controls->zoomHold;
    const double now = engine().gameTime();
    const bool possible = canZoom();
    // Only the frame in which the button goes down flips the zoom. In mode 2 at normal time scale
    // the delay is 0.4: a release after 0.2 s leaves the view zoomed, one after 0.6 s ends it.
    if (hold && !zoomHeld_ && possible) {
        zoomed = !zoomed;
        zoomPressTime_ = now;
    }
    // A press shorter than the delay was a toggle and keeps the zoom; a longer one was a hold.
    if (zoomed && ((!hold && zoomHeld_) || !possible) &&
        now - zoomPressTime_ > double(zoomDelay()) * double(engine().timeScale()))
        zoomed = false;
    // Stored even when canZoom() refused the press, so a button kept down through a reload does
    // not zoom when the reload ends.
    zoomHeld_ = hold;
}

void KitPlayer::remapReferences(const rh::Remap& remap) {
    remap.apply(walker);
    remap.apply(otherfx);
}

void KitPlayer::ApplyDamage(float damage) {
    // A NaN would stick in hitPoints and fail every later comparison, leaving a player whom damage
    // cannot kill.
    if (dead_ || !std::isfinite(damage)) return;
    hitPoints -= damage;
    if (hitPoints < 1.0f) Die();
}

void KitPlayer::Die() {
    if (dead_) return;
    dead_ = true;
    bulletTimeActive = false;

    KitWalker* w = walker ? walker.get() : getComponent<KitWalker>();
    if (rh::AudioSource* fx = otherfx.get()) {
        const bool drowning = w && w->drowning;
        fx->playOneShot(drowning ? dieDrown : die, 1.0f);
    }
    if (w) {
        w->inputX = 0;
        w->inputY = 0;
        w->cancelSprint = true;
    }
    startRoutine(levelFailDelay());
}

rh::Routine KitPlayer::levelFailDelay() {
    co_await rh::waitSeconds(kLevelFailDelay);
    // Looked up only after the wait, so a hook installed meanwhile is still called.
    if (auto* hook = engine().service<rh::KitPlayerDeathHook>()) hook->levelFailDelayElapsed(*this);
}

void KitPlayer::bind(rh::Binder<KitPlayer>& b) {
    b.op("Die", &KitPlayer::Die)
        .op("ApplyDamage", &KitPlayer::ApplyDamage)
        .field("hitPoints", &KitPlayer::hitPoints)
        .field("maximumHitPoints", &KitPlayer::maximumHitPoints)
        .field("restarting", &KitPlayer::restarting)
        .field("zoomed", &KitPlayer::zoomed)
        .field("canBackstab", &KitPlayer::canBackstab)
        .field("dzAiming", &KitPlayer::dzAiming)
        .field("raycastCrosshair", &KitPlayer::raycastCrosshair)
        .field("bulletTimeActive", &KitPlayer::bulletTimeActive);
}
