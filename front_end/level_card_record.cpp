/*
 * Puts one level's stored stars and best time on its card on each enable, so a new record shows
 * the next time the card appears.
 */
#include "front_end/level_card_record.h"

#include <algorithm>

#include "platform/ui/text.h"
#include "shared/level_records.h"

// Read whenever the card is shown: the carousel shows one card at a time.
void LevelCardRecord::onEnable() {
    const rh::KeyValueStore& store = engine().store();
    // No record counts as 0 stars; a stored 2 lights entries 0 and 1 only.
    const int stars = std::clamp(store.getInt(bestStarsKey(levelNumber), 0), 0, 3);
    for (size_t i = 0; i < starsEarned.size(); ++i)
        if (rh::GameObject* o = starsEarned[i].get()) o->setActive(static_cast<int>(i) < stars);
    if (rh::Text* t = bestText.get()) {
        // The key's presence decides, so a stored 0 still shows as a time.
        const bool done = store.hasKey(bestTimeKey(levelNumber));
        t->setText(done ? "BEST " + clockText(store.getInt(bestTimeKey(levelNumber), 0)) : "");
    }
}

void LevelCardRecord::remapReferences(const rh::Remap& remap) {
    for (auto& h : starsEarned) remap.apply(h);
    remap.apply(bestText);
}

void LevelCardRecord::bind(rh::Binder<LevelCardRecord>& b) {
    b.field("levelNumber", &LevelCardRecord::levelNumber);
}
