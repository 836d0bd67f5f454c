#pragma once
// The data files every build of the game reads as it starts: without them it would build an empty
// game, so the game and the benchmarks check for them before they build a scene.
#include <string>

namespace scenes {

// Empty when the level data and the input bindings are found; otherwise one line naming the
// missing files and every folder looked in (rh::missingDataFiles).
std::string missingGameData();

}  // namespace scenes
