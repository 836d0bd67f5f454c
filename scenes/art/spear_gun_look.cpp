/*
 * Works out in each late update, from the weapon's shot time, bullet count and reload flag,
 * whether the loaded spear is drawn.
 */
#include "scenes/art/spear_gun_look.h"

#include "platform/kit/kit_weapon.h"
#include "platform/render/mesh_renderer.h"

void SpearGunLook::lateUpdate() {
    KitWeapon* w = weapon.get();
    rh::MeshRenderer* spear = loadedSpear.get();
    // With either handle empty, the spear keeps its last state.
    if (!w || !spear) return;
    const bool justFired = engine().gameTime() < double(w->shootStartTime) + kRearmSeconds;
    const bool loaded = w->bulletsLeft > 0 && !w->reloading && !justFired;
    if (spear->enabled() != loaded) spear->setEnabled(loaded);
}

void SpearGunLook::remapReferences(const rh::Remap& remap) {
    remap.apply(weapon);
    remap.apply(loadedSpear);
}
