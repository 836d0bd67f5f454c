#include "level_play/all_fishes_effect.h"

#include <string>

void AllFishesEffect::onEnable() { startRoutine(randomFishes()); }

void AllFishesEffect::onDisable() {
    for (auto& h : fishesRandom)
        if (rh::GameObject* o = h.get()) o->setActive(false);
}

void AllFishesEffect::remapReferences(const rh::Remap& remap) {
    for (auto& h : fishesRandom) remap.apply(h);
}

rh::GameObject* AllFishesEffect::fish(int index) {
    if (index >= 0 && index < static_cast<int>(fishesRandom.size()))
        if (rh::GameObject* o = fishesRandom[static_cast<size_t>(index)].get()) return o;
    if (!loggedShortList_) {
        loggedShortList_ = true;
        engine().log().write("AllFishesEffect: " + gameObject().name() + " has no fish at " +
                             std::to_string(index) + " (needs " + std::to_string(kDrawnFish) + ")");
    }
    return nullptr;
}

// One routine going round for as long as the object is active; it ends when the object is
// deactivated or destroyed, like every routine.
rh::Routine AllFishesEffect::randomFishes() {
    for (;;) {
        r = engine().random().range(0, kDrawnFish);
        if (rh::GameObject* o = fish(r)) o->setActive(true);
        co_await rh::waitSeconds(kShowSeconds);
        if (rh::GameObject* o = fish(r)) o->setActive(false);
    }
}
