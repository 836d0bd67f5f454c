#pragma once
// Shows one fish of a group at random, two seconds at a time, for as long as it is enabled.
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"

class AllFishesEffect : public rh::Behaviour<AllFishesEffect> {
public:
    // Only this many entries are ever drawn, however long the list.
    static constexpr int kDrawnFish = 9;
    static constexpr double kShowSeconds = 2.0;

    int32_t r = 0;
    std::vector<rh::Handle<rh::GameObject>> fishesRandom;

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const rh::Remap& remap) override;

    rh::Routine randomFishes();

    static void bind(rh::Binder<AllFishesEffect>& b) { b.field("r", &AllFishesEffect::r); }

private:
    rh::GameObject* fish(int index);
    bool loggedShortList_ = false;
};
