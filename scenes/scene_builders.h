#pragma once
// The builders of the game's scenes, one file each.
#include "platform/core/scene.h"

namespace scenes {

void buildStartupScene(rh::Scene& scene);
void buildMainMenuScene(rh::Scene& scene);
void buildGameplayScene(rh::Scene& scene);
void buildAdTestScene(rh::Scene& scene);

}  // namespace scenes
