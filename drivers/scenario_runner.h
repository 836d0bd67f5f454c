#pragma once
// Runs scenario scripts: line-based commands that drive the real game through a player's inputs
// and check what it shows, stores and asks of the device.
#include <iosfwd>
#include <string>
#include <vector>

#include "drivers/driven_game.h"

namespace drivers {

struct ScenarioResult {
    int passed = 0;
    int failed = 0;
    bool scriptError = false;
};

// Splits one line into words; a word in double quotes may hold spaces, \" and \\. Returns false
// with a message on an unterminated quote or a bad escape.
bool splitScenarioLine(const std::string& line, std::vector<std::string>& words, std::string& error);

// Runs one script (its text) in a fresh game from `launch` with its own data folder (or `dataDir`
// when given). With `window` the game runs in a desktop window, which screenshot, resize, expect
// visible and expect pixel-count need; headless those commands are script errors.
ScenarioResult runScenario(const GameLauncher& launch, const std::string& name, const std::string& text,
                           const std::string& dataDir, std::ostream& out, bool window = false);
// Runs files one after another; prints the totals; returns the exit code.
int runScenarioFiles(const GameLauncher& launch, const std::vector<std::string>& files, const std::string& dataDir,
                     std::ostream& out, bool window = false);

}  // namespace drivers
