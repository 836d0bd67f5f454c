#pragma once
// Shows the spear lying in a gun's track only while the gun holds one: gone for a moment after
// each shot, and for the whole reload of an empty gun.
#include "platform/core/engine.h"

class KitWeapon;
namespace rh {
class MeshRenderer;
}

class SpearGunLook : public rh::Behaviour<SpearGunLook> {
public:
    static constexpr float kRearmSeconds = 0.35f;

    rh::Handle<KitWeapon> weapon;
    rh::Handle<rh::MeshRenderer> loadedSpear;

    void lateUpdate() override;
    void remapReferences(const rh::Remap& remap) override;
};
