#pragma once
// The game's own sprite looks, added to the interface's at set-up: for each species its badge
// ("badge_Shark", a pill with the fish and its name) and its indicator ("indicator_Shark", a
// round face with the fish), the same for "allfishes", and the level cards' art ("level_<n>",
// a reef colour per level, cycling).
#include "platform/core/engine.h"

namespace scenes::art {

void registerGameSpriteLooks(rh::Engine& engine);

// Throws std::logic_error naming the missing set-up step when the looks above were never
// registered on this engine: a scene built without them would show plain rectangles for its
// badges and cards, which nobody would take for the mistake it is.
void requireGameSpriteLooks(rh::Engine& engine);

}  // namespace scenes::art
