// reefhunt: the game's entry point.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/driven_games.h"
#include "app/game_app.h"
#include "drivers/scenario_runner.h"
#include "platform/core/data_folder.h"
#include "platform/sdk/file_notifications.h"
#include "scenes/game_data.h"

// Turns the command line into options, then hands control to the one mode they name; what that
// mode returns becomes the exit code. A command line that does not parse, absent game data or an
// unresolved data folder ends the run with 2 and a reason on stderr.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::parseCommandLine(args, error);
    if (!options) {
        std::cerr << "reefhunt: " << error << "\n\n" << app::usageText();
        return 2;
    }
    // Without its data the game would build an empty level and lose it: stop before any scene is
    // built, in every mode that plays.
    if (options->mode == app::Options::Mode::Play || options->mode == app::Options::Mode::Scenario) {
        // An empty string means nothing is missing. Help and Notifications skip this check, so
        // absent game data does not stop them.
        if (std::string missing = scenes::missingGameData(); !missing.empty()) {
            std::cerr << "reefhunt: " << missing << "\n";
            return 2;
        }
    }
    switch (options->mode) {
        case app::Options::Mode::Help: std::cout << app::usageText(); return 0;
        case app::Options::Mode::Play: return app::runGame(*options);
        case app::Options::Mode::Scenario:
            return drivers::runScenarioFiles(app::launchDrivenGame, options->scenarioFiles, options->dataDir, std::cout,
                                             options->window);
        case app::Options::Mode::Notifications: {
            // Resolved here because the listing needs a real folder; the play and scenario calls
            // take the option as given.
            std::string dir = rh::resolveDataFolder(options->dataDir);
            if (dir.empty()) {
                std::cerr << "reefhunt: no data folder (set --data-dir)\n";
                return 2;
            }
            return rh::listNotifications(dir, std::cout);
        }
    }
    // Every case above returns, so only a mode without a case gets here, and it would exit as a
    // success.
    return 0;
}
