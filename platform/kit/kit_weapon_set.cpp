#include "platform/kit/kit_weapon_set.h"

#include "platform/kit/kit_player.h"
#include "platform/kit/kit_weapon.h"

KitWeapon* KitWeaponSet::currentWeaponComponent() const {
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weapons.size())) return nullptr;
    rh::GameObject* obj = weapons[static_cast<size_t>(currentWeapon)].get();
    return current_.on(obj);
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

void KitWeaponSet::start() {
    // Only the held weapon shows from the first frame; the switch time is left as the scene set
    // it, so a level does not open with the weapon still being raised.
    if (!slotHoldsWeapon(currentWeapon)) return;
    for (size_t i = 0; i < weapons.size(); ++i) {
        if (rh::GameObject* obj = weapons[i].get())
            if (static_cast<int>(i) != currentWeapon && obj->activeSelf()) obj->setActive(false);
    }
}

int KitWeaponSet::selectNext(int step) {
    const int n = static_cast<int>(weapons.size());
    if (n <= 1) return -1;
    int slot = currentWeapon;
    for (int i = 0; i < n; ++i) {
        slot = ((slot + step) % n + n) % n;
        if (slot == currentWeapon) break;
        if (slotHoldsWeapon(slot)) {
            selectWeapon(slot);
            return slot;
        }
    }
    return -1;
}

void KitWeaponSet::fixedUpdate() {
    if (!input_.tried()) {
        rh::GameObject* playerObj = nullptr;
        for (KitPlayer* p : engine().findObjectsOfType<KitPlayer>(true))
            if (p->WeaponSetComponent.get() == this) playerObj = &p->gameObject();
        input_.bind(engine(), playerObj);
    }
    if (const rh::KitControls* controls = input_.get()) takeInput(*controls);
    const KitWeapon* held = currentWeaponComponent();
    switching = held && engine().gameTime() < double(switchTime) + double(held->readyTime);
}

void KitWeaponSet::takeInput(const rh::KitControls& controls) {
    for (int i = 0; i < rh::KitControls::kWeaponSlots; ++i)
        slotFlags_[static_cast<size_t>(i)] = controls.selectWeapPress(i + 1);
    selectFromSlotFlags(slotFlags_);

    // Next, previous and the wheel act on their edges: several steps can run in one frame and
    // each would otherwise see the same press.
    const bool next = controls.selectNextPress;
    const bool prev = controls.selectPrevPress;
    const float wheel = controls.mouseWheel;
    if ((next && !nextWas_) || (wheel > 0 && wheelWas_ <= 0)) selectNext(+1);
    if ((prev && !prevWas_) || (wheel < 0 && wheelWas_ >= 0)) selectNext(-1);
    nextWas_ = next;
    prevWas_ = prev;
    wheelWas_ = wheel;
}

void KitWeaponSet::bind(rh::Binder<KitWeaponSet>& b) {
    b.op("selectWeapon", &KitWeaponSet::selectWeapon)
        .field("currentWeapon", &KitWeaponSet::currentWeapon)
        .field("switching", &KitWeaponSet::switching)
        .field("switchTime", &KitWeaponSet::switchTime);
}
