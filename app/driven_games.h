#pragma once
// The program's side of the drivers' GameLauncher: the game set up by createGame, in a scripted,
// unpaced window that draws only when a check asks when the request wants a window.
#include <memory>
#include <string>

#include "drivers/driven_game.h"

namespace app {

std::unique_ptr<drivers::DrivenGame> launchDrivenGame(const drivers::DrivenGameRequest& request, std::string& error);

}  // namespace app
