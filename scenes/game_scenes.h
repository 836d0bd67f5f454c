#pragma once
// Registers the game's scenes with the engine, in build-index order, and the sprite looks they
// draw with (scenes/art/game_sprite_looks.h).
#include "platform/core/engine.h"

namespace scenes {

void registerGameScenes(rh::Engine& engine);

}  // namespace scenes
