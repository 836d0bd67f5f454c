#pragma once
// The kit's NPC brain (every fish carries one). Steering, attacks and patrols come with the
// AI's own issue; what is here keeps the fish's target on the player object every physics step.
#include "platform/core/engine.h"

class KitNpcAi : public rh::Behaviour<KitNpcAi> {
public:
    // The player object this NPC reacts to, set per NPC in the scene.
    rh::Handle<rh::GameObject> playerObj;
    // What the NPC steers and attacks toward; its transform is the target.
    rh::Handle<rh::GameObject> target;

    void fixedUpdate() override;
    void remapReferences(const rh::Remap& remap) override;

    static void bind(rh::Binder<KitNpcAi>& b) {}

private:
    bool loggedNoSibling_ = false;
};
