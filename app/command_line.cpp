/*
 * Turns the argument list into an Options value in one pass from left to right. A leading mode
 * word is read first, because it decides whether later words count as scenario files and whether
 * --window is accepted. Options that carry a value take it from the next argument, which moves the
 * shared index on, and numbers must use up their whole text. The first problem ends the pass with
 * a message in error and no Options.
 */
#include "app/command_line.h"

#include <charconv>

namespace app {

// The window size and the seed, scene and frame options are described by hand here, so a changed
// default in Options or a new branch in parseCommandLine needs its line here too.
std::string usageText() {
    return "usage: reefhunt [--headless] [--autoplay] [--data-dir DIR] [--seed N] [--scene NAME] [--frames N]\n"
           "                [--window-size WxH]\n"
           "       reefhunt scenario [--window] FILE...\n"
           "       reefhunt notifications\n"
           "\n"
           "  --headless      run without a window or sound device (the default when there is no display)\n"
           "  --autoplay      let the bot play the start-up, the menu and every level\n"
           "  --data-dir DIR  keep the store, the log and other files in DIR\n"
           "                  (default: $XDG_DATA_HOME/reefhunt or ~/.local/share/reefhunt)\n"
           "  --seed N        seed the engine's random generator\n"
           "  --scene NAME    start in this scene instead of the start-up scene\n"
           "  --frames N      stop after N frames (headless)\n"
           "  --window-size WxH  open the window at this size (default 1280x720)\n"
           "  scenario FILE   run scripted scenario files and report the expectations\n"
           "  --window        (scenario) run them in a window: screenshot, expect visible, expect pixel-count\n"
           "  notifications   list the pending local notifications\n"
           "  --help          show this text\n";
}

namespace {
// from_chars stops at the first character it cannot use, so the test on ptr is what refuses
// "12abc": 12 is read, but ptr stays at the a. Leading spaces and a plus sign fail, and a minus is
// read only for signed types, so "-1" fails as a seed but parses as a frame count. A false result
// may still have written out.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}
}  // namespace

std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    size_t i = 0;
    // The list starts after the program name. Mode words count only in this first place: in
    // "--headless scenario a.txt" the word scenario ends as an unknown option.
    if (!args.empty() && args[0] == "scenario") {
        o.mode = Options::Mode::Scenario;
        i = 1;
    } else if (!args.empty() && args[0] == "notifications") {
        o.mode = Options::Mode::Notifications;
        i = 1;
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, and the loop's own ++i then steps past it: with --seed at 0 and
        // its number at 1, i becomes 1 here and 2 for the next round. The pointer is into args, so
        // nothing is copied.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.mode = Options::Mode::Help;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--campaign") {
            // Not in the usage text: it exists for the kill test, and plays on the given folder.
            o.campaign = true;
            // Set here so that runGame opens no window even when there is a display.
            o.headless = true;
        } else if (a == "--person") {
            // Not in the usage text: the window test where a test player plays level 1 with
            // the keyboard and mouse.
            o.person = true;
        } else if (a == "--test-clock") {
            // Not in the usage text: tests that play in a window use it.
            o.testClock = true;
        } else if (a == "--window" && o.mode == Options::Mode::Scenario) {
            o.window = true;
        } else if (a == "--data-dir") {
            auto* v = value("--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--seed") {
            auto* v = value("--seed");
            if (!v) return std::nullopt;
            uint64_t seed = 0;
            if (!parseNumber(*v, seed)) {
                error = "--seed needs a whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--scene") {
            auto* v = value("--scene");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--frames") {
            auto* v = value("--frames");
            if (!v) return std::nullopt;
            // Zero passes and means the same as leaving the option out; a negative count parses as
            // an int, so it needs its own test.
            if (!parseNumber(*v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--window-size") {
            auto* v = value("--window-size");
            if (!v) return std::nullopt;
            const size_t x = v->find('x');
            int w = 0, h = 0;
            // For "800x600" the x is at 3, giving 800 and 600. Only the first small x splits, so
            // "800x600x2" fails on the rest "600x2", and "800X600" fails for want of an x.
            if (x == std::string::npos || !parseNumber(v->substr(0, x), w) || !parseNumber(v->substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--window-size needs WIDTHxHEIGHT between 64 and 16384, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (o.mode == Options::Mode::Scenario && !a.empty() && a[0] != '-') {
            // An empty argument does not get here, so no file name in the list is empty.
            o.scenarioFiles.push_back(a);
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // "scenario --help" passes without a file, since --help has already changed the mode.
    if (o.mode == Options::Mode::Scenario && o.scenarioFiles.empty()) {
        error = "scenario needs at least one file";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
