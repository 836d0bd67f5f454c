#pragma once
// The kit's weapon set: the weapon objects by slot and which one is held. Slot 0 is the empty
// hands slot, so "no weapon" reads as currentWeapon == 0.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component_cache.h"
#include "platform/core/engine.h"
#include "platform/kit/kit_controls.h"

class KitWeapon;

class KitWeaponSet : public rh::Behaviour<KitWeaponSet> {
public:
    // Weapon objects by slot; an empty handle is an empty slot.
    std::vector<rh::Handle<rh::GameObject>> weapons;
    int32_t currentWeapon = 0;
    bool switching = false;
    float switchTime = -10;  // game time of the last selection

    // The KitWeapon of the held slot, or nullptr.
    KitWeapon* currentWeaponComponent() const;
    // Whether a slot holds a weapon object with a KitWeapon.
    bool slotHoldsWeapon(int slot) const;
    // Holds `slot` from now on: shows its object, hides the others and stamps switchTime.
    // Empty or out-of-range slots change nothing.
    void selectWeapon(int slot);
    // Slot flags for slots 1..9 (index 0 is slot 1). Switches to the lowest flagged slot that
    // holds a weapon and is not already held; returns that slot, or -1 when none applies.
    int selectFromSlotFlags(const std::array<bool, 9>& flags);
    // The next (step +1) or previous (-1) slot holding a weapon, wrapping around; returns the
    // slot selected, or -1 when no other slot holds one.
    int selectNext(int step);

    void start() override;
    void fixedUpdate() override;

    static void bind(rh::Binder<KitWeaponSet>& b);

private:
    // The held weapon, looked up again only after a weapon change.
    rh::ComponentCache<KitWeapon> current_;
    void takeInput(const rh::KitControls& controls);

    rh::KitControlsLink input_;
    std::array<bool, 9> slotFlags_{};
    bool nextWas_ = false;
    bool prevWas_ = false;
    float wheelWas_ = 0;
};
