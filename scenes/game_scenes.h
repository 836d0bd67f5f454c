#pragma once
// Registers the game's scenes with the engine, in build-index order.
#include "platform/core/engine.h"

namespace scenes {

void registerGameScenes(rh::Engine& engine);

}  // namespace scenes
