#pragma once
// Sets up an engine for one run of the game: data folder, store, log, backend, scenes.
#include "app/command_line.h"

namespace app {

// Runs the game as the options say; returns the process exit code.
int runGame(const Options& options);

}  // namespace app
