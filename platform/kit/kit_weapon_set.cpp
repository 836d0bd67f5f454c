#include "platform/kit/kit_weapon_set.h"

#include "platform/kit/kit_weapon.h"

KitWeapon* KitWeaponSet::currentWeaponComponent() const {
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weapons.size())) return nullptr;
    rh::GameObject* obj = weapons[static_cast<size_t>(currentWeapon)].get();
    return obj ? obj->getComponent<KitWeapon>() : nullptr;
}

bool KitWeaponSet::slotHoldsWeapon(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(weapons.size())) return false;
    rh::GameObject* obj = weapons[static_cast<size_t>(slot)].get();
    return obj && obj->getComponent<KitWeapon>() != nullptr;
}

void KitWeaponSet::selectWeapon(int slot) {
    if (!slotHoldsWeapon(slot)) return;
    for (size_t i = 0; i < weapons.size(); ++i) {
        if (rh::GameObject* obj = weapons[i].get()) obj->setActive(static_cast<int>(i) == slot);
    }
    currentWeapon = slot;
    switchTime = static_cast<float>(engine().gameTime());
}

int KitWeaponSet::selectFromSlotFlags(const std::array<bool, 9>& flags) {
    // Lowest slot first: with several flags set (they are levels, not pulses) the choice must
    // not depend on which was written last.
    for (int slot = 1; slot <= 9; ++slot) {
        if (!flags[static_cast<size_t>(slot - 1)]) continue;
        if (slot == currentWeapon || !slotHoldsWeapon(slot)) continue;
        selectWeapon(slot);
        return slot;
    }
    return -1;
}

void KitWeaponSet::bind(rh::Binder<KitWeaponSet>& b) {
    b.op("selectWeapon", &KitWeaponSet::selectWeapon)
        .field("currentWeapon", &KitWeaponSet::currentWeapon)
        .field("switching", &KitWeaponSet::switching)
        .field("switchTime", &KitWeaponSet::switchTime);
}
