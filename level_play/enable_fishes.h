#pragma once
// Scene data only: names the fish an object stands for.
#include "platform/core/engine.h"

class enableFishes : public rh::Behaviour<enableFishes> {
public:
    rh::Handle<rh::GameObject> currentFish;

    void remapReferences(const rh::Remap& remap) override { remap.apply(currentFish); }
};
