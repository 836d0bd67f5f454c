#include "platform/kit/kit_npc_ai.h"

#include <string>

void KitNpcAi::fixedUpdate() {
    rh::GameObject* player = playerObj.get();
    if (!player) return;
    // Scenes ship more than one player rig side by side; a fish pointed at the disabled "WW2"
    // rig follows its sibling, the rig actually in use, without each fish being reconfigured.
    if (!player->activeInHierarchy() && player->name().find("WW2") != std::string::npos) {
        rh::GameObject* grand = player->grandparent();
        rh::GameObject* sibling = grand ? grand->child(1) : nullptr;
        if (!sibling) {
            if (!loggedNoSibling_)
                engine().log().write("KitNpcAi: no second rig beside " + player->name());
            loggedNoSibling_ = true;
        } else {
            playerObj = sibling;
            player = sibling;
            engine().log().write("playerObj " + sibling->name());
        }
    }
    target = player;
}

void KitNpcAi::remapReferences(const rh::Remap& remap) {
    remap.apply(playerObj);
    remap.apply(target);
}
