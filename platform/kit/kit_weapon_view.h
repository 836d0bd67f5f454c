#pragma once
// What the kit asks of the weapon view: the game's sights and pivot components derive from
// KitWeaponView and answer the calls they care about; the others do nothing.
#include <cstdint>

#include "platform/core/engine.h"

namespace rh {

class KitWeaponView : public Component {
public:
    // The vertical bob reached the bottom of a step: play the weapon's dip.
    virtual void playBobAnimation() {}
    // The held weapon began or finished a reload; the view lowers the gun and blocks the sights.
    virtual void setReloading(bool /*on*/) {}
    // How a zoom press acts: 0 hold, 1 toggle, 2 both; -1 when this view does not say.
    virtual int32_t kitZoomMode() const { return -1; }
};

}  // namespace rh
