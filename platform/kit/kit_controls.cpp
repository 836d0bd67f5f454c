/*
 * Answers which weapon slot key is pressed and finds the live KitControls that other kit
 * components read through a handle. A link searches the given player object first and then the
 * first KitPlayer's object.
 */
#include "platform/kit/kit_controls.h"

#include "platform/kit/kit_player.h"

namespace rh {

bool KitControls::selectWeapPress(int slot) const {
    switch (slot) {
        case 1: return selectWeap1Press;
        case 2: return selectWeap2Press;
        case 3: return selectWeap3Press;
        case 4: return selectWeap4Press;
        case 5: return selectWeap5Press;
        case 6: return selectWeap6Press;
        case 7: return selectWeap7Press;
        case 8: return selectWeap8Press;
        case 9: return selectWeap9Press;
        default: return false;
    }
}

namespace {
KitControls* liveControlsOn(const GameObject& obj) {
    for (const auto& c : obj.components())
        if (!c->isDestroyed())
            if (auto* k = Handle<KitControls>(c->slotRef()).get()) return k;
    return nullptr;
}
}  // namespace

bool KitControlsLink::bind(Engine& engine, GameObject* player) {
    if (bound()) return true;
    if (tried_) return false;
    // Set before the search, so a failed search is remembered too. If the controls are destroyed
    // later, bind() keeps returning false until forget() clears this.
    tried_ = true;
    KitControls* found = player ? liveControlsOn(*player) : nullptr;
    if (!found) {
        if (KitPlayer* p = engine.findObjectOfType<KitPlayer>(true)) found = liveControlsOn(p->gameObject());
    }
    if (!found) return false;
    controls_ = Handle<KitControls>(found);
    return true;
}

}  // namespace rh
