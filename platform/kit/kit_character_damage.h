#pragma once
// Hit points and death of an NPC character (every fish carries one). The kit does not know what
// a kill means for the game: the plain death handler hands the dying character to a
// KitKillReport service the game installs in the engine, at the one moment the report may run —
// after the dead body exists and while the living character is still in its level's hierarchy.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

class KitCharacterDamage;

namespace rh {

class KitKillReport {
public:
    virtual ~KitKillReport() = default;
    // `deadBody` is the freshly spawned replacement; `dying` is still alive and in place.
    virtual void characterKilled(KitCharacterDamage& dying, GameObject& deadBody) = 0;
};

}  // namespace rh

class KitCharacterDamage : public rh::Behaviour<KitCharacterDamage> {
public:
    // The fish's own species. There is no "any" here, so shark is 0.
    enum class killFishType : int32_t {
        shark = 0,
        baracuda = 1,
        mantaray = 2,
        sunfish = 3,
        tunafish = 4,
        stonefish = 5,
        napolean = 6,
        bluetang = 7,
        eel = 8,
    };
    static constexpr std::array<rh::EnumName, 9> killFishTypeNames{{
        {"shark", 0},
        {"baracuda", 1},
        {"mantaray", 2},
        {"sunfish", 3},
        {"tunafish", 4},
        {"stonefish", 5},
        {"napolean", 6},
        {"bluetang", 7},
        {"eel", 8},
    }};

    float hitPoints = 100;
    killFishType currentFish = killFishType::shark;
    // Template of the body left behind; without one the character dies in place, unreported.
    rh::Handle<rh::GameObject> deadReplacement;
    bool ragdollActive = false;

    void onEnable() override;
    void remapReferences(const rh::Remap& remap) override;

    // Spears, weapon hits, hit zones and explosions all land here. `direction` and `force` push
    // the dead body when the hit is fatal.
    void ApplyDamage(float damage);
    void ApplyDamage(float damage, rh::Vec3 direction, float force);

    // A spear that sticks in the body registers here, so it can drop free when the body is
    // replaced instead of vanishing with it.
    void attachProjectile(rh::GameObject& projectile);

    // The body collected when the character was enabled; more than one means a ragdoll.
    size_t bodyCount() const { return bodies_.size(); }
    const std::vector<rh::Handle<rh::GameObject>>& stuckProjectiles() const { return stuck_; }

    static void bind(rh::Binder<KitCharacterDamage>& b);

private:
    void Die();
    void RagDollDie();
    void stopAi();
    void freeStuckProjectiles();
    static void copyPose(const rh::GameObject& from, rh::GameObject& to);

    std::vector<rh::Handle<rh::Rigidbody>> bodies_;
    std::vector<rh::Handle<rh::GameObject>> stuck_;
    rh::Vec3 lastHitDirection_{};
    float lastHitForce_ = 0;
};
