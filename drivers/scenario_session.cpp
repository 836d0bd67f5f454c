/*
 * Reads a scenario line by line and drives a launched game with it. Each line is cut into words,
 * and its first word is looked up in a table whose row gives the argument counts, the conditions
 * and the handler; dispatch tests the first two before it calls the third. Two kinds of failure
 * are kept apart: a script error returns false up through the handlers and ends the script, while
 * a failed check is only counted and printed. The helpers at the end find objects and components,
 * run frames and parse words for the handlers.
 */
#include "drivers/scenario_session.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "platform/core/number_text.h"
#include "platform/ui/event_system.h"

namespace drivers {

// The scenario language, one row a command (tests/scenarios/README.md says what each does).
std::span<const ScenarioSession::Command> ScenarioSession::commands() {
    using S = ScenarioSession;
    // A row holds the name, the text for the usage message, the least and greatest number of
    // arguments without the command itself, the flags and the handler. Handlers index their
    // arguments on the strength of these bounds, so lowering a minimum means checking the handler
    // too. The table is static because the returned span only points at it.
    static constexpr Command table[] = {
        {"seed", "a whole number", 1, 1, kNothing, &S::seed},
        {"config", "KEY VALUE", 2, 3, kNothing, &S::config},
        {"pref", "int|float|string KEY VALUE, or delete KEY", 2, 3, kNothing, &S::pref},
        {"level", "N FIELD VALUE or N fish SPECIES COUNT…", 3, kAnyCount, kNothing, &S::level},
        {"start", "no argument", 0, 0, kNothing, &S::start},
        {"load", "a build index or a scene name", 1, 1, kNothing, &S::load},
        {"frames", "a count", 1, 1, kStarted, &S::frames},
        {"advance", "seconds (0 to 86400)", 1, 1, kStarted, &S::advance},
        {"mark", "no argument", 0, 0, kNothing, &S::mark},
        {"tap", "PATH", 1, 1, kStarted, &S::tap},
        {"slide", "PATH VALUE", 2, 2, kStarted, &S::slide},
        {"press", "PATH", 1, 1, kStarted, &S::press},
        {"release", "PATH", 1, 1, kStarted, &S::release},
        {"stick", "H V, or release", 1, 2, kStarted, &S::stick},
        {"key", "back or f3", 1, 1, kStarted, &S::key},
        {"button", "NAME down|up", 2, 2, kNothing, &S::button},
        {"axis", "NAME VALUE", 2, 2, kNothing, &S::axis},
        {"mouse", "down PATH, move PATH DX DY, or up", 1, 4, kStarted, &S::mouse},
        {"invoke", "TYPE.OPERATION [ARG]", 1, 2, kStarted, &S::invoke},
        {"set", "TYPE.FIELD VALUE", 2, 2, kStarted, &S::setField},
        {"kill", "PATH, species NAME, or species NAME all", 1, 3, kNothing, &S::kill},
        {"hurt-player", "an amount", 1, 1, kNothing, &S::hurtPlayer},
        {"expect", "a kind of check and its arguments", 1, kAnyCount, kNothing, &S::expect},
        {"screenshot", "FILE", 1, 1, kWindow | kStarted, &S::screenshot},
        {"resize", "W H", 2, 2, kWindow, &S::resize},
    };
    return table;
}

// What `expect KIND …` checks, one row a kind.
std::span<const ScenarioSession::Command> ScenarioSession::checks() {
    using S = ScenarioSession;
    // Rows with kStandsAlone may also be written without `expect`; the others need it.
    static constexpr Command table[] = {
        {"log", "TEXT", 1, 1, kStandsAlone, &S::expectLog},
        {"no-log", "TEXT", 1, 1, kStandsAlone, &S::expectNoLog},
        {"log-contains", "TEXT", 1, 1, kStandsAlone, &S::expectLogContains},
        {"no-log-contains", "TEXT", 1, 1, kStandsAlone, &S::expectNoLogContains},
        {"log-count", "TEXT N", 2, 2, kStandsAlone, &S::expectLogCount},
        {"call", "TEXT", 1, 1, kStandsAlone, &S::expectCall},
        {"no-call", "TEXT", 1, 1, kStandsAlone, &S::expectNoCall},
        {"call-count", "PREFIX N", 2, 2, kStandsAlone, &S::expectCallCount},
        {"active", "PATH true|false", 2, 2, kNothing, &S::expectActive},
        {"exists", "PATH true|false", 2, 2, kNothing, &S::expectExists},
        {"interactable", "PATH true|false", 2, 2, kNothing, &S::expectInteractable},
        {"playing", "PATH true|false", 2, 2, kNothing, &S::expectPlaying},
        {"text", "PATH TEXT", 2, 2, kNothing, &S::expectText},
        {"field", "[PATH] TYPE.FIELD VALUE", 2, 3, kNothing, &S::expectField},
        {"between", "TYPE.FIELD LOW HIGH", 3, 3, kNothing, &S::expectBetween},
        {"pref", "int|float|string KEY VALUE, or absent KEY", 2, 3, kNothing, &S::expectPref},
        {"timescale", "a number", 1, 1, kNothing, &S::expectTimescale},
        {"scene", "INDEX or NAME", 1, 1, kNothing, &S::expectScene},
        {"visible", "PATH true|false", 2, 2, kWindow | kStarted, &S::expectVisible},
        {"pixel-count", "PATH MIN", 2, 2, kWindow | kStarted, &S::expectPixelCount},
        {"covers", "PATH X Y W H, or PATH X Y W H dp", 5, 6, kWindow | kStarted, &S::expectCovers},
    };
    return table;
}

ScenarioSession::ScenarioSession(std::string name, std::string dataDir, std::ostream& out, bool window,
                                 const GameLauncher& launch)
    : name_(std::move(name)), out_(out), wantedWindow_(window) {
    // A failed launch does not throw: it leaves game_ null, and run reports launchError_. The
    // constructor returns early because engine() needs the game.
    game_ = launch({std::move(dataDir), window}, launchError_);
    if (!game_) return;
    window_ = game_->window();
    // Expectations read every line since the last mark (the start until the first one).
    engine().log().memory().holdFrom(0);
    engine().trace().memory().holdFrom(0);
}

ScenarioResult ScenarioSession::run(const std::string& text) {
    if (!game_) {
        out_ << name_ << ": script error: "
             << (wantedWindow_ ? "scenario --window needs a window: " : "the game did not start: ") << launchError_
             << "\n";
        result_.scriptError = true;
        return result_;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so the numbers in messages match the script
        // file.
        ++lineNo_;
        line_ = line;
        while (!line_.empty() && (line_.back() == '\r' || line_.back() == ' ')) line_.pop_back();
        size_t first = line_.find_first_not_of(" \t");
        // A `#` opens a comment only as the first visible character; later in a line it is an
        // ordinary part of a word.
        if (first == std::string::npos || line_[first] == '#') continue;
        std::vector<std::string> w;
        std::string error;
        if (!splitScenarioLine(line_, w, error)) {
            // Leaves the loop instead of returning, so the game is still told to quit below.
            scriptError(error);
            break;
        }
        if (!command(w)) break;
    }
    engine().quit();
    return result_;
}

const ScenarioSession::Command* ScenarioSession::find(std::span<const Command> table, std::string_view name) {
    auto it = std::find_if(table.begin(), table.end(), [&](const Command& c) { return c.name == name; });
    return it == table.end() ? nullptr : &*it;
}

// Commands are looked up before checks, which settles a name that is in both tables: `pref` alone
// writes a value, and only `expect pref` checks one. `log TEXT` is no command, so it is found
// among the checks and runs just like `expect log TEXT`.
bool ScenarioSession::command(const std::vector<std::string>& w) {
    const Args rest = Args(w).subspan(1);
    if (const Command* c = find(commands(), w[0])) return dispatch(*c, w[0], rest);
    if (const Command* c = find(checks(), w[0]); c && (c->flags & kStandsAlone)) return dispatch(*c, w[0], rest);
    return scriptError("unknown command " + w[0]);
}

// This handler was itself called by dispatch and calls it again for the kind. The second call
// replaces the current row and name, so a wrong count in `expect scene` is reported with the usage
// of `scene`, not that of `expect`.
bool ScenarioSession::expect(Args a) {
    const Command* c = find(checks(), a[0]);
    if (!c) return scriptError("unknown expectation " + a[0]);
    return dispatch(*c, "expect " + a[0], a.subspan(1));
}

bool ScenarioSession::dispatch(const Command& c, std::string name, Args args) {
    // Set before any test, because usage reads both, here and later from inside the handler.
    current_ = &c;
    currentName_ = std::move(name);
    if (args.size() < c.minArgs || args.size() > c.maxArgs) return usage();
    if ((c.flags & kWindow) && !needWindow(currentName_)) return false;
    if ((c.flags & kStarted) && !needStarted()) return false;
    return (this->*c.handler)(args);
}

// For `seed x` the message reads `seed takes a whole number`. It gives false, as scriptError does,
// so handlers can return it directly.
bool ScenarioSession::usage() { return scriptError(currentName_ + " takes " + std::string(current_->takes)); }

bool ScenarioSession::scriptError(const std::string& msg) {
    out_ << name_ << ":" << lineNo_ << ": script error: " << msg << " in: " << line_ << "\n";
    result_.scriptError = true;
    return false;
}

// Returns nothing on purpose of flow: a failed check raises the count and the script carries on
// with its next line. What was seen is printed only on failure.
void ScenarioSession::check(bool ok, const std::string& saw) {
    if (ok) {
        ++result_.passed;
        return;
    }
    ++result_.failed;
    out_ << "FAIL line " << lineNo_ << ": " << line_ << " (saw: " << saw << ")\n";
}

bool ScenarioSession::needStarted() {
    if (started_) return true;
    return scriptError("the game has not started yet (use start or load first)");
}

bool ScenarioSession::needWindow(const std::string& what) {
    if (window_) return true;
    return scriptError(what + " needs a window (run with: reefhunt scenario --window FILE)");
}

rh::EventSystem& ScenarioSession::events() { return rh::EventSystem::of(engine()); }

// Each frame lasts kFrame whatever the real clock says, so a script covers the same game time with
// a window or without.
void ScenarioSession::runFrames(int n) {
    for (int i = 0; i < n; ++i) {
        if (window_) window_->step(engine(), kFrame);
        else engine().frame(kFrame);
    }
}

// Only paths from the root are accepted; a bare name gives null, which the commands report as a
// bad path.
rh::GameObject* ScenarioSession::object(const std::string& path) {
    if (path.empty() || path[0] != '/') return nullptr;
    return engine().findPath(path);
}

// For checks, where a missing object is a failed expectation and not a script error. The failure
// is already counted when this gives null, so a caller that counted it again would report it
// twice.
rh::GameObject* ScenarioSession::checkedObject(const std::string& path) {
    rh::GameObject* o = object(path);
    if (!o) check(false, "no object at " + path);
    return o;
}

// The first component of the type active in the hierarchy, else the first not destroyed.
rh::Component* ScenarioSession::firstLive(const std::string& type) {
    // The fallback is kept across scenes: an inactive match in the first scene gives way to an
    // active one in the second. Active refers to the object; whether the component is enabled is
    // not asked.
    rh::Component* fallback = nullptr;
    rh::Component* found = nullptr;
    for (rh::Scene* s : engine().loadedScenes()) {
        s->visit([&](rh::GameObject& o) {
            for (const auto& c : o.components()) {
                if (c->typeName() != type || c->isDestroyed()) continue;
                if (o.activeInHierarchy()) {
                    found = c.get();
                    // Returning false ends the visit of this scene, and the test after it ends the
                    // search.
                    return false;
                }
                if (!fallback) fallback = c.get();
            }
            return true;
        });
        if (found) return found;
    }
    return fallback;
}

rh::Component* ScenarioSession::componentOn(const rh::GameObject& o, const std::string& type) {
    for (const auto& c : o.components())
        if (c->typeName() == type && !c->isDestroyed()) return c.get();
    return nullptr;
}

// Splits at the first dot, so `A.b.c` gives `A` and `b.c`. Without a dot, or with nothing on one
// side of it, the word is refused and both outputs stay as they were.
bool ScenarioSession::splitMember(const std::string& word, std::string& type, std::string& member) {
    size_t dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) return false;
    type = word.substr(0, dot);
    member = word.substr(dot + 1);
    return true;
}

bool ScenarioSession::parseInt(const std::string& s, int& out) { return rh::parseNumber(s, out); }

bool ScenarioSession::parseFloat(const std::string& s, float& out) { return rh::parseNumber(s, out); }

// Takes exactly these two spellings; for anything else `out` is left alone.
bool ScenarioSession::parseBool(const std::string& s, bool& out) {
    if (s == "true") out = true;
    else if (s == "false") out = false;
    else return false;
    return true;
}

// Shortens the lines to the last five for a failure message. With seven lines, `from` is 2, so
// lines[2] to lines[6] are joined and an ellipsis in front shows that some were left out.
std::string ScenarioSession::tail(const std::vector<std::string>& lines) {
    if (lines.empty()) return "nothing";
    std::string s;
    size_t from = lines.size() > 5 ? lines.size() - 5 : 0;
    for (size_t i = from; i < lines.size(); ++i) {
        if (!s.empty()) s += " | ";
        s += lines[i];
    }
    if (from > 0) s = "… " + s;
    return s;
}

}  // namespace drivers
