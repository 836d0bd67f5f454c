// reefhunt: the game's entry point.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::parseCommandLine(args, error);
    if (!options) {
        std::cerr << "reefhunt: " << error << "\n\n" << app::usageText();
        return 2;
    }
    switch (options->mode) {
        case app::Options::Mode::Help: std::cout << app::usageText(); return 0;
        case app::Options::Mode::Play: return app::runGame(*options);
        case app::Options::Mode::Scenario:
        case app::Options::Mode::Notifications:
            std::cerr << "reefhunt: this build has no " << (options->mode == app::Options::Mode::Scenario ? "scenario runner" : "notification listing") << " yet\n";
            return 2;
    }
    return 0;
}
