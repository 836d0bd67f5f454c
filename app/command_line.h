#pragma once
// The reefhunt command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    enum class Mode { Play, Scenario, Notifications, Help };
    Mode mode = Mode::Play;
    bool headless = false;
    bool autoplay = false;
    bool campaign = false;  // hidden: the kill test's endless menu → level → home
    bool person = false;    // hidden: a test player plays level 1 in the window by keyboard and mouse
    bool window = false;  // scenario: run the files in a window (screenshots, visibility checks)
    // Hidden, for tests that play in real time: every frame advances exactly 1/60 s of game time
    // whatever the wall time. Headless runs always step that way.
    bool testClock = false;
    int windowWidth = 1280, windowHeight = 720;  // the window's size in screen coordinates
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::string scene;
    int frames = 0;  // 0: run until the game quits (or a headless default)
    std::vector<std::string> scenarioFiles;
};

// Parses argv; on a bad command line returns nullopt and sets `error`.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string usageText();

}  // namespace app
