/*
 * Supplies the control bindings and decides which set the input manager gets.
 * loadGameInputSettings parses the bindings file, checks it against gameInputNames and installs
 * either that list or the built-in one, not a mix of both. The built-in set is the engine's
 * defaults followed by the text compiled in here, which goes through the same parser as the file.
 * A name the game starts to read therefore belongs in three places: the name list, the built-in
 * text and the data file.
 */
#include "player_control/game_input_settings.h"

#include <fstream>
#include <sstream>

namespace {

// Kept in step with data/input_settings.txt (a test compares the two).
constexpr std::string_view kBuiltInBindings = R"(
name=Forward positive=w altPositive=up gravity=1000 sensitivity=1000
name=Back positive=s altPositive=down gravity=1000 sensitivity=1000
name=Left positive=a altPositive=left gravity=1000 sensitivity=1000
name=Right positive=d altPositive=right gravity=1000 sensitivity=1000
name="Joystick Move X" type=joystick axis=0 sensitivity=1 dead=0 gravity=0
name="Joystick Move Y" type=joystick axis=1 sensitivity=1 dead=0 gravity=0 invert=1
name="Joystick Look X" type=joystick axis=3 sensitivity=1 dead=0 gravity=0
name="Joystick Look Y" type=joystick axis=4 sensitivity=1 dead=0 gravity=0 invert=1
name="Mouse X" type=mouse axis=0 sensitivity=0.1 dead=0 gravity=0
name="Mouse Y" type=mouse axis=1 sensitivity=0.1 dead=0 gravity=0
name="Mouse Scroll Wheel" type=mouse axis=2 sensitivity=0.1 dead=0 gravity=0
name="Xbox R Trigger" type=joystick axis=8 sensitivity=1 dead=0 gravity=0
name="Xbox L Trigger" type=joystick axis=7 sensitivity=1 dead=0 gravity=0
name="Xbox Dpad X" type=joystick axis=5 sensitivity=1 dead=0.001 gravity=0
name="Xbox Dpad Y" type=joystick axis=6 sensitivity=1 dead=0.001 gravity=0
name=Fire positive="mouse 0" altPositive="left ctrl" gravity=1000 sensitivity=1000
name=Zoom positive="mouse 1" gravity=1000 sensitivity=1000
name=Zoom positive="joystick button 6" gravity=1000 sensitivity=1000
name=Reload positive=r altPositive="joystick button 2" gravity=1000 sensitivity=1000
name="Fire Mode" positive=b gravity=1000 sensitivity=1000
name=Jump positive=space altPositive="joystick button 0" gravity=1000 sensitivity=1000
name=Crouch positive=c altPositive="joystick button 1" gravity=1000 sensitivity=1000
name=Prone positive=z gravity=1000 sensitivity=1000
name=Sprint positive="left shift" altPositive="joystick button 8" gravity=1000 sensitivity=1000
name="Lean Left" positive=q gravity=1000 sensitivity=1000
name="Lean Right" positive=e gravity=1000 sensitivity=1000
name=Use positive=f altPositive="joystick button 9" gravity=1000 sensitivity=1000
name="Toggle Camera" positive=t gravity=1000 sensitivity=1000
name="Throw Grenade" positive=g altPositive="joystick button 4" gravity=1000 sensitivity=1000
name="Melee Attack" positive=v altPositive="joystick button 5" gravity=1000 sensitivity=1000
name="Toggle Flashlight" positive=l gravity=1000 sensitivity=1000
name="Holster Weapon" positive=h gravity=1000 sensitivity=1000
name="Drop Weapon" positive=x gravity=1000 sensitivity=1000
name="Bullet Time" positive="left alt" gravity=1000 sensitivity=1000
name="Toggle Deadzone Aiming" positive=y gravity=1000 sensitivity=1000
name=Help positive=f1 gravity=1000 sensitivity=1000
name="Main Menu" positive=tab gravity=1000 sensitivity=1000
name=Pause positive=p altPositive="joystick button 7" gravity=1000 sensitivity=1000
name="Select Next Weapon" positive="]" altPositive="joystick button 3" gravity=1000 sensitivity=1000
name="Select Previous Weapon" positive="[" gravity=1000 sensitivity=1000
name="Select Next Grenade" positive=n gravity=1000 sensitivity=1000
name="Select Weapon 1" positive=1 gravity=1000 sensitivity=1000
name="Select Weapon 2" positive=2 gravity=1000 sensitivity=1000
name="Select Weapon 3" positive=3 gravity=1000 sensitivity=1000
name="Select Weapon 4" positive=4 gravity=1000 sensitivity=1000
name="Select Weapon 5" positive=5 gravity=1000 sensitivity=1000
name="Select Weapon 6" positive=6 gravity=1000 sensitivity=1000
name="Select Weapon 7" positive=7 gravity=1000 sensitivity=1000
name="Select Weapon 8" positive=8 gravity=1000 sensitivity=1000
name="Select Weapon 9" positive=9 gravity=1000 sensitivity=1000
name="Select Weapon 0" positive=0 gravity=1000 sensitivity=1000
)";

}  // namespace

// Built on the first call and kept for the rest of the run, so the reference stays valid. The
// views point at string literals, which live as long. The order matters only for which missing
// name is reported first.
const std::vector<std::string_view>& gameInputNames() {
    static const std::vector<std::string_view> names = {
        "Left", "Right", "Forward", "Back",
        "Joystick Move X", "Joystick Move Y", "Joystick Look X", "Joystick Look Y",
        "Mouse X", "Mouse Y", "Xbox R Trigger", "Fire", "Xbox L Trigger", "Zoom",
        "Xbox Dpad X", "Xbox Dpad Y",
        "Mouse Scroll Wheel", "Reload", "Fire Mode", "Jump", "Crouch", "Prone", "Sprint",
        "Lean Left", "Lean Right", "Use", "Toggle Camera", "Throw Grenade", "Melee Attack",
        "Toggle Flashlight", "Holster Weapon", "Drop Weapon", "Bullet Time",
        "Toggle Deadzone Aiming", "Help", "Main Menu", "Pause", "Select Next Weapon",
        "Select Previous Weapon", "Select Next Grenade",
        "Select Weapon 1", "Select Weapon 2", "Select Weapon 3", "Select Weapon 4",
        "Select Weapon 5", "Select Weapon 6", "Select Weapon 7", "Select Weapon 8",
        "Select Weapon 9", "Select Weapon 0",
    };
    return names;
}

std::vector<rh::AxisSetting> builtInGameInputSettings() {
    // The engine's entries stay in front and the game's are added behind them. Nothing is merged
    // by name: Zoom alone has two entries, one for the mouse and one for the joystick, and both
    // are kept.
    std::vector<rh::AxisSetting> out = rh::defaultInputSettings();
    std::string error;
    std::vector<rh::AxisSetting> game = rh::parseInputSettings(kBuiltInBindings, error);
    out.insert(out.end(), game.begin(), game.end());
    return out;
}

namespace {

// Looks for an exact, case-sensitive match and stops at the first name without one, which keeps
// the log to one line. Repeated names and names outside the list do no harm. An empty result means
// nothing is missing, which works because no listed name is empty.
std::string firstMissingName(const std::vector<rh::AxisSetting>& settings) {
    for (std::string_view name : gameInputNames()) {
        bool found = false;
        for (const rh::AxisSetting& s : settings) {
            if (s.name == name) {
                found = true;
                break;
            }
        }
        if (!found) return std::string(name);
    }
    return {};
}

}  // namespace

bool loadGameInputSettings(rh::Engine& engine, const std::string& path) {
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream file(path, std::ios::binary);
    // Doubles as the verdict: as long as it is empty, the file is usable.
    std::string problem;
    std::vector<rh::AxisSetting> settings;
    if (!file) {
        problem = "cannot be read";
    } else {
        std::ostringstream text;
        text << file.rdbuf();
        std::string error;
        settings = rh::parseInputSettings(text.str(), error);
        // A parse error is reported ahead of missing names, because a list from a failed parse may
        // be incomplete and would point at the wrong cause.
        if (!error.empty()) {
            problem = error;
        } else if (std::string missing = firstMissingName(settings); !missing.empty()) {
            problem = "does not define \"" + missing + "\"";
        }
    }
    // A file without Jump, for example, gives: Input settings data/input_settings.txt: does not
    // define "Jump", using the built-in bindings.
    if (!problem.empty()) {
        engine.log().write("Input settings " + path + ": " + problem +
                           ", using the built-in bindings");
        // Replaces the whole set, so entries that did parse are dropped too and the controls are
        // not half the player's and half built in.
        engine.input().setSettings(builtInGameInputSettings());
        return false;
    }
    // Nothing from defaultInputSettings is added on this path, so an engine axis the file leaves
    // out is not filled in here.
    engine.input().setSettings(std::move(settings));
    return true;
}
