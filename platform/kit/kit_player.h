#pragma once
// The kit's player: hit points, aiming state and the player's death. The kit knows nothing of
// levels, so what a death means for the game is asked of a KitPlayerDeathHook service the game
// installs in the engine; without one the player simply dies.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/kit/kit_controls.h"
#include "platform/kit/kit_weapon_view.h"
#include "platform/core/color.h"

class KitPlayer;
class KitWalker;
class KitWeaponSet;
namespace rh {
class Image;
}

namespace rh {

// What the game does once the player has been dead for the level-fail delay.
class KitPlayerDeathHook {
public:
    virtual ~KitPlayerDeathHook() = default;
    virtual void levelFailDelayElapsed(KitPlayer& player) = 0;
};

}  // namespace rh

class KitPlayer : public rh::Behaviour<KitPlayer> {
public:
    // Scaled seconds from the death to the game's level-fail call.
    static constexpr double kLevelFailDelay = 2.0;

    float hitPoints = 100;
    float maximumHitPoints = 100;
    // The kit is reloading the level after a death; input is ignored meanwhile.
    bool restarting = false;
    bool zoomed = false;
    bool canBackstab = false;
    bool dzAiming = false;
    bool raycastCrosshair = false;
    bool bulletTimeActive = false;

    // Weapon view: the rig's components the player points at (the sights and the pivot, as the
    // kit's weapon-view interface), the crosshair the deadzone pivot hides, and the zoom mode
    // taken from the sights each frame (0 hold, 1 toggle, 2 both).
    rh::Handle<KitWeaponSet> WeaponSetComponent;
    rh::Handle<rh::KitWeaponView> IronsightsComponent;
    rh::Handle<rh::KitWeaponView> WeaponPivotComponent;
    rh::Handle<rh::Image> CrosshairGuiObjComponent;
    rh::Color reticleColor{1, 1, 1, 1};
    int32_t zoomMode = 2;
    // How long a zoom press must last before releasing it ends the zoom, scaled seconds: a
    // press shorter than this toggles, a longer one holds.
    static float zoomDelayFor(int32_t mode) {
        return mode == 0 ? 0.0f : (mode == 1 ? 999.0f : 0.4f);
    }
    float zoomDelay() const { return zoomDelayFor(zoomMode); }

    rh::Handle<KitWalker> walker;            // the walker on the player's body
    rh::Handle<rh::AudioSource> otherfx;     // effects source: pain, death, pick-ups
    std::shared_ptr<const rh::AudioClip> die;
    std::shared_ptr<const rh::AudioClip> dieDrown;

    void start() override;
    // A zoom toggle press flips `zoomed` in the step that carries it.
    void fixedUpdate() override;
    // Decides `zoomed` from the zoom control and the zoom mode, every frame.
    void update() override;
    void remapReferences(const rh::Remap& remap) override;
    // Whether the held weapon can be raised to the sights now.
    bool canZoom() const;

    // Attacks, falls and the hunger and thirst upkeep all come through here.
    void ApplyDamage(float damage);
    // Runs once; hit points below 1 lead here.
    void Die();
    bool dead() const { return dead_; }

    rh::Routine levelFailDelay();

    static void bind(rh::Binder<KitPlayer>& b);

private:
    bool dead_ = false;
    rh::KitControlsLink input_;
    bool zoomHeld_ = false;
    double zoomPressTime_ = -10;
};
