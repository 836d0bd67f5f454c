#pragma once
// One scenario script's run: a fresh game from the program's launcher (in a window when asked), the script's lines read one
// by one and each looked up in a table of commands. Split by job: scenario_session.cpp (the game,
// the line loop, the tables and what the handlers share), scenario_commands.cpp (set-up, time and
// a player's inputs), scenario_checks.cpp (the checks).
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/driven_game.h"
#include "drivers/scenario_runner.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace rh {
class EventSystem;
class PointerTarget;
}  // namespace rh

namespace drivers {

class ScenarioSession {
public:
    ScenarioSession(std::string name, std::string dataDir, std::ostream& out, bool window, const GameLauncher& launch);
    ScenarioResult run(const std::string& text);

private:
    // The words after a command's name (after "expect KIND" for a check).
    using Args = std::span<const std::string>;
    enum Flags : unsigned {
        kNothing = 0,
        kStarted = 1,      // needs a scene loaded first
        kWindow = 2,       // needs scenario --window
        kStandsAlone = 4,  // a check that is also a command of its own, without "expect"
    };
    // One line of the scenario language: its name, the arguments it takes (said in a script error
    // as "NAME takes TAKES"), how many words may follow the name, its flags, and the handler,
    // which sees only lines of the right length.
    struct Command {
        std::string_view name;
        std::string_view takes;
        size_t minArgs, maxArgs;
        unsigned flags;
        bool (ScenarioSession::*handler)(Args);
    };
    static constexpr size_t kAnyCount = SIZE_MAX;
    static constexpr double kFrame = 1.0 / 60.0;  // every scripted frame, whatever the wall clock
    static std::span<const Command> commands();
    static std::span<const Command> checks();
    static const Command* find(std::span<const Command> table, std::string_view name);

    // scenario_session.cpp: dispatch and what the handlers share.
    bool command(const std::vector<std::string>& words);
    bool dispatch(const Command& command, std::string name, Args args);
    bool usage();
    bool scriptError(const std::string& msg);
    void check(bool ok, const std::string& saw);
    bool needStarted();
    bool needWindow(const std::string& what);
    rh::Engine& engine() { return game_->engine(); }
    rh::EventSystem& events();
    void runFrames(int n);
    rh::GameObject* object(const std::string& path);
    // The object at `path`, or null with the check failed as "no object at PATH".
    rh::GameObject* checkedObject(const std::string& path);
    rh::Component* firstLive(const std::string& type);
    static rh::Component* componentOn(const rh::GameObject& o, const std::string& type);
    static bool splitMember(const std::string& word, std::string& type, std::string& member);
    static std::string tail(const std::vector<std::string>& lines);
    static bool parseInt(const std::string& s, int& out);
    static bool parseFloat(const std::string& s, float& out);
    static bool parseBool(const std::string& s, bool& out);

    // scenario_commands.cpp: set-up and time.
    bool seed(Args a);
    bool config(Args a);
    bool pref(Args a);
    bool level(Args a);
    bool start(Args a);
    bool load(Args a);
    bool frames(Args a);
    bool advance(Args a);
    bool mark(Args a);
    bool expect(Args a);
    bool screenshot(Args a);
    bool resize(Args a);
    // A player's inputs and direct control.
    bool tap(Args a);
    bool slide(Args a);
    bool press(Args a);
    bool release(Args a);
    bool hold(const std::string& path, bool press);
    bool stick(Args a);
    bool key(Args a);
    bool button(Args a);
    bool axis(Args a);
    bool mouse(Args a);
    bool invoke(Args a);
    bool setField(Args a);
    bool kill(Args a);
    bool hurtPlayer(Args a);
    std::optional<rh::Vec2> reachable(const std::string& what, rh::GameObject& o, rh::PointerTarget& target,
                                      rh::Vec2 normalized, rh::Vec2 offset = {});
    void fingerTap(const std::string& what, rh::GameObject& o, rh::PointerTarget& target, rh::Vec2 normalized);

    // scenario_checks.cpp.
    bool expectLog(Args a) { return logLine(a, false, true); }
    bool expectNoLog(Args a) { return logLine(a, false, false); }
    bool expectLogContains(Args a) { return logLine(a, true, true); }
    bool expectNoLogContains(Args a) { return logLine(a, true, false); }
    bool logLine(Args a, bool contains, bool present);
    bool expectLogCount(Args a);
    bool expectCall(Args a) { return traceLine(a, true); }
    bool expectNoCall(Args a) { return traceLine(a, false); }
    bool traceLine(Args a, bool present);
    bool expectCallCount(Args a);
    bool expectActive(Args a);
    bool expectInteractable(Args a);
    bool expectExists(Args a);
    bool expectPlaying(Args a);
    bool expectText(Args a);
    bool expectField(Args a);
    bool expectBetween(Args a);
    bool expectPref(Args a);
    bool expectTimescale(Args a);
    bool expectScene(Args a);
    bool expectVisible(Args a);
    bool expectPixelCount(Args a);
    bool expectCovers(Args a);
    bool checkField(rh::Component& comp, const std::string& type, const std::string& field, const std::string& word,
                    const std::string& wantText);
    // The object at a path that must start with '/', and a true|false word; false (with the
    // usage as a script error) when either is malformed.
    bool pathAndBool(Args a, bool& want);
    long pickedPixels(const rh::GameObject& o);

    std::string name_;
    std::ostream& out_;
    // Null when the launcher gave no game, with the reason.
    std::unique_ptr<DrivenGame> game_;
    std::string launchError_;
    bool wantedWindow_ = false;
    DrivenWindow* window_ = nullptr;  // the game's, when it runs in one
    ScenarioResult result_;
    int lineNo_ = 0;
    std::string line_;
    // The command running now, for its usage line.
    const Command* current_ = nullptr;
    std::string currentName_;
    bool started_ = false;
    uint64_t logMark_ = 0, traceMark_ = 0;
    int32_t stickFinger_ = 0;  // the scripted finger held on the joystick; 0 when none
    std::map<std::string, int32_t> heldFingers_;  // fingers held by `press`, by the path pressed
};

}  // namespace drivers
