/*
 * Drives a game instance from a text script, one command per line, and reports which expectations
 * held. runScenarioFiles reads each file and passes its text to runScenario, which settles the
 * data folder and gives the text to a Runner. The Runner splits each line into words, and
 * command() picks the handler that changes settings, injects input, runs frames or checks state. A
 * failed expectation is counted and the script goes on, while a script error ends that script.
 * Commands move game time through runFrames, in fixed steps of 1/60 second.
 */
#include "app/scenario_runner.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "app/game_setup.h"
#include "app/game_window.h"
#include "platform/audio/audio_source.h"
#include "platform/backend/headless/headless_platform.h"
#include "platform/core/engine.h"
#include "platform/core/number_text.h"
#include "platform/device/screen_service.h"
#include "platform/kit/on_screen_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/game_control.h"
#include "scenes/level_data.h"

namespace app {

// A quote opens a quoted word only as the word's first character, so ab"c keeps its quote. A
// closing quote ends the word even with no space after it: "a"b gives the two words a and b.
// Quotes with nothing between them give an empty word. On false, words may still hold those read
// before the error.
bool splitScenarioLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Inside quotes a backslash takes the next character literally, so "say \"hi\""
                // becomes say "hi". Other escapes are refused and not passed through, and so is a
                // backslash at the end of the line.
                if (c == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        error = "bad escape in a quoted word (only \\\" and \\\\)";
                        return false;
                    }
                    c = line[i++];
                }
                w.push_back(c);
            }
            if (!closed) {
                error = "unterminated quoted word";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w.push_back(line[i++]);
        }
        words.push_back(std::move(w));
    }
    return true;
}

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool parseInt(const std::string& s, int& out) { return rh::parseNumber(s, out); }

bool parseFloat(const std::string& s, float& out) { return rh::parseNumber(s, out); }

bool parseBool(const std::string& s, bool& out) {
    if (s == "true") out = true;
    else if (s == "false") out = false;
    else return false;
    return true;
}

// One script's run: it owns the game, the optional window and the tallies, and keeps state between
// lines, such as held fingers and the last mark. Handlers share a convention: false means
// scriptError has been called and the script ends, true means go on, even after a refusal or a
// failed expectation.
class Runner {
public:
    // The window has to be opened before the game is created, since the game is set up on the
    // window's platform. A window that fails to open is just remembered here; run() reports it and
    // executes no line.
    Runner(std::string name, std::string dataDir, std::ostream& out, bool window)
        : name_(std::move(name)), out_(out) {
        if (window) {
            GameWindowOptions w;
            w.scripted = true;
            w.paced = false;
            w.drawEveryFrame = false;
            window_ = GameWindow::open(w, windowError_);
            if (!window_) windowFailed_ = true;
        }
        GameSetupOptions setup;
        setup.dataDir = std::move(dataDir);
        setup.echoLog = false;
        if (window_) setup.platform = &window_->platform();
        game_ = createGame(setup);
        // Expectations read every line since the last mark (the start until the first one).
        engine().log().memory().holdFrom(0);
        engine().trace().memory().holdFrom(0);
    }

    // Runs the lines in order until one causes a script error. The rest are then dropped, and the
    // counts gathered so far are still returned. Call it once per Runner, since the line number,
    // the counts and the started state are not reset.
    ScenarioResult run(const std::string& text) {
        if (windowFailed_) {
            out_ << name_ << ": script error: scenario --window needs a window: " << windowError_ << "\n";
            result_.scriptError = true;
            return result_;
        }
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo_;
            line_ = line;
            while (!line_.empty() && (line_.back() == '\r' || line_.back() == ' ')) line_.pop_back();
            size_t first = line_.find_first_not_of(" \t");
            // Blank lines and lines that begin with # are skipped, but they have been counted
            // already, so reported line numbers match the text. A # later in a line is part of a
            // word.
            if (first == std::string::npos || line_[first] == '#') continue;
            std::vector<std::string> w;
            std::string error;
            if (!splitScenarioLine(line_, w, error)) {
                scriptError(error);
                break;
            }
            if (!command(w)) break;
        }
        if (game_.engine) game_.engine->quit();
        return result_;
    }

private:
    rh::Engine& engine() { return *game_.engine; }

    // Returns false in every case, so a handler can report and stop in one statement: return
    // scriptError(...).
    bool scriptError(const std::string& msg) {
        out_ << name_ << ":" << lineNo_ << ": script error: " << msg << " in: " << line_ << "\n";
        result_.scriptError = true;
        return false;
    }

    // Records one expectation and lets the script continue, so a single run can show several
    // failures. Passes are silent; saw is printed for a failure and should hold what was actually
    // found.
    void check(bool ok, const std::string& saw) {
        if (ok) {
            ++result_.passed;
            return;
        }
        ++result_.failed;
        out_ << "FAIL line " << lineNo_ << ": " << line_ << " (saw: " << saw << ")\n";
    }

    bool needStarted() {
        if (started_) return true;
        return scriptError("the game has not started yet (use start or load first)");
    }

    // Each pass advances the game by exactly kFrame, however long it takes to compute. With a
    // window the frame goes through the window's step and not straight to the engine.
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            if (window_) window_->step(engine(), kFrame);
            else engine().frame(kFrame);
        }
    }

    rh::GameObject* object(const std::string& path) {
        if (path.empty() || path[0] != '/') return nullptr;
        return engine().findPath(path);
    }

    // The first component of the type active in the hierarchy, else the first not destroyed.
    rh::Component* firstLive(const std::string& type) {
        rh::Component* fallback = nullptr;
        rh::Component* found = nullptr;
        for (rh::Scene* s : engine().loadedScenes()) {
            s->visit([&](rh::GameObject& o) {
                for (const auto& c : o.components()) {
                    if (c->typeName() != type || c->isDestroyed()) continue;
                    if (o.activeInHierarchy()) {
                        found = c.get();
                        return false;
                    }
                    // An inactive match is kept in case no active one turns up. The search goes on
                    // through the other scenes, so an active component in the second scene wins
                    // over an inactive one in the first.
                    if (!fallback) fallback = c.get();
                }
                return true;
            });
            if (found) return found;
        }
        return fallback;
    }

    // Splits at the first dot: Gun.ammo gives Gun and ammo, and A.b.c gives A and b.c. A word with
    // no dot, or with nothing before or after it, is refused, so both parts are non-empty on
    // success.
    bool splitMember(const std::string& word, std::string& type, std::string& member) {
        size_t dot = word.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) return false;
        type = word.substr(0, dot);
        member = word.substr(dot + 1);
        return true;
    }

    // Keeps a failure message short by showing the last five lines at most. With seven lines, from
    // is 2, so the two oldest are left out and an ellipsis marks the cut.
    static std::string tail(const std::vector<std::string>& lines) {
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

    // Handles the command here or passes the whole word list on, so in each handler w[0] is the
    // command itself and w[1] its first argument. That is why args(n) compares the size with n +
    // 1.
    bool command(const std::vector<std::string>& w) {
        const std::string& c = w[0];
        auto args = [&](size_t n) { return w.size() == n + 1; };
        if (c == "seed") {
            int seed = 0;
            if (!args(1) || !parseInt(w[1], seed)) return scriptError("seed takes a whole number");
            // A negative seed wraps round to a large unsigned value, -1 to 18446744073709551615.
            engine().random().setSeed(static_cast<uint64_t>(seed));
            return true;
        }
        if (c == "config") return config(w);
        if (c == "pref") return pref(w);
        if (c == "level") return level(w);
        // Loads the scene with build index 0 straight away, so whatever that scene reads while
        // loading, such as prefs or level overrides, has to be set on earlier lines.
        if (c == "start") {
            if (!args(0)) return scriptError("start takes no argument");
            engine().loadSceneNow(0);
            started_ = true;
            return true;
        }
        if (c == "load") {
            if (!args(1)) return scriptError("load takes a build index or a scene name");
            int idx = -1;
            if (!parseInt(w[1], idx)) idx = engine().sceneIndex(w[1]);
            if (idx < 0 || idx >= engine().sceneCount()) return scriptError("no scene " + w[1]);
            engine().loadSceneNow(idx);
            started_ = true;
            return true;
        }
        if (c == "frames") {
            int n = 0;
            if (!args(1) || !parseInt(w[1], n) || n < 0) return scriptError("frames takes a count");
            if (!needStarted()) return false;
            runFrames(n);
            return true;
        }
        if (c == "advance") {
            // A day of game time is far past any level; beyond that (or NaN) nothing sensible runs.
            constexpr float kMaxAdvance = 86400;
            float s = 0;
            // The range test is negated as a whole because NaN fails both comparisons; it would
            // slip past s < 0 || s > kMaxAdvance.
            if (!args(1) || !parseFloat(w[1], s) || !(s >= 0 && s <= kMaxAdvance))
                return scriptError("advance takes seconds (0 to 86400)");
            if (!needStarted()) return false;
            // Rounds to the nearest whole frame: 0.5 seconds runs 30 frames, and 0.01 seconds,
            // which is 0.6 of a frame, runs one. The upper limit gives 5184000 frames, well inside
            // an int.
            runFrames(static_cast<int>(std::lround(s / kFrame)));
            return true;
        }
        if (c == "tap" || c == "slide") return ui(w);
        if (c == "press" || c == "release") return hold(w);
        if (c == "invoke") return invoke(w);
        if (c == "set") return setField(w);
        if (c == "key") {
            if (!args(1) || (w[1] != "back" && w[1] != "f3")) return scriptError("key takes: back, f3");
            if (!needStarted()) return false;
            // A press is one frame down and one frame up, so two presses in a row are two presses.
            const rh::Key key = w[1] == "back" ? rh::Key::Escape : rh::Key::F3;
            engine().rawInput().setKey(key, true);
            runFrames(1);
            engine().rawInput().setKey(key, false);
            runFrames(1);
            return true;
        }
        if (c == "button") {
            if (!args(2) || (w[2] != "down" && w[2] != "up")) return scriptError("button takes NAME down|up");
            // Sets the state and runs no frame, so several buttons and axes can be set for the
            // same frame. A line that runs frames has to follow.
            if (!engine().input().setScriptedButton(w[1], w[2] == "down"))
                return scriptError("no input button named " + w[1]);
            return true;
        }
        if (c == "axis") {
            float v = 0;
            if (!args(2) || !parseFloat(w[2], v)) return scriptError("axis takes NAME VALUE");
            if (!engine().input().setScriptedAxis(w[1], v)) return scriptError("no input axis named " + w[1]);
            return true;
        }
        if (c == "stick") return stick(w);
        if (c == "kill") {
            std::string error;
            if ((args(2) || args(3)) && w[1] == "species") {
                const bool all = args(3);
                if (all && w[3] != "all") return scriptError("kill species takes NAME, or NAME all");
                if (!scenes::isSpeciesName(w[2])) return scriptError("unknown species " + w[2]);
                // A negative result is an error with its reason in the text. Zero is merely
                // logged, so a script can go on when none of that species is alive.
                const int killed = scenes::killSpecies(engine(), w[2], all, error);
                if (killed < 0) return scriptError(error);
                if (killed == 0) engine().log().write("Scenario: kill species " + w[2] + ": no live fish of it");
                return true;
            }
            if (!args(1)) return scriptError("kill takes PATH, species NAME, or species NAME all");
            rh::GameObject* o = object(w[1]);
            if (!o) return scriptError("bad path " + w[1]);
            return scenes::killFish(engine(), *o, error) || scriptError(error);
        }
        if (c == "hurt-player") {
            float amount = 0;
            if (!args(1) || !parseFloat(w[1], amount)) return scriptError("hurt-player takes an amount");
            std::string error;
            return scenes::hurtPlayer(engine(), amount, error) || scriptError(error);
        }
        if (c == "mark") {
            // Both marks move together, so later expectations see neither log lines nor calls from
            // before this point. The hold is moved to the same positions, as expectations read
            // back from there.
            logMark_ = engine().log().memory().position();
            traceMark_ = engine().trace().memory().position();
            engine().log().memory().holdFrom(logMark_);
            engine().trace().memory().holdFrom(traceMark_);
            return true;
        }
        if (c == "expect") return expect(w);
        if (c == "screenshot" || c == "resize") return windowCommand(w);
        if (c == "mouse") return mouse(w);
        return scriptError("unknown command " + c);
    }

    // Changes the simulated device or an SDK setting. screen and web.reply take two values, so
    // they are matched before the check for a single value. A key that no branch knows goes to the
    // SDK settings, which accept it or give the reason for the script error.
    bool config(const std::vector<std::string>& w) {
        if (w.size() < 3) return scriptError("config takes KEY VALUE");
        auto& hs = game_.headless->settings();
        const std::string& key = w[1];
        if (key == "screen") {
            int width = 0, height = 0;
            if (w.size() != 4 || !parseInt(w[2], width) || !parseInt(w[3], height))
                return scriptError("config screen takes W H");
            hs.screenWidth = width;
            hs.screenHeight = height;
            return true;
        }
        if (w.size() == 4 && (key == "web.reply")) {
            hs.webReplies[w[2]] = w[3];
            return true;
        }
        if (w.size() != 3) return scriptError("config " + key + " takes one value");
        if (key == "dpi") {
            float dpi = 0;
            if (!parseFloat(w[2], dpi)) return scriptError("config dpi takes a number");
            hs.dpi = dpi;
            return true;
        }
        if (key == "network.reachable") {
            bool b = false;
            if (!parseBool(w[2], b)) return scriptError("config network.reachable takes true|false");
            hs.networkReachable = b;
            return true;
        }
        if (key == "video.play") {
            bool b = false;
            if (!parseBool(w[2], b)) return scriptError("config video.play takes true|false");
            hs.playVideos = b;
            return true;
        }
        if (key == "web.fail") {
            hs.webFailures.insert(w[2]);
            return true;
        }
        std::string error;
        if (!game_.sdk->settings().set(key, w[2], &error)) return scriptError(error);
        return true;
    }

    // Writes straight into the game's store and commits on each line, before or after start.
    // delete is matched first because it has three words, while the typed forms have four.
    bool pref(const std::vector<std::string>& w) {
        auto& store = engine().store();
        if (w.size() == 3 && w[1] == "delete") {
            store.deleteKey(w[2]);
            store.commit();
            return true;
        }
        if (w.size() != 4) return scriptError("pref takes int|float|string KEY VALUE, or delete KEY");
        if (w[1] == "int") {
            int v = 0;
            if (!parseInt(w[3], v)) return scriptError("not a whole number: " + w[3]);
            store.setInt(w[2], v);
        } else if (w[1] == "float") {
            float v = 0;
            if (!parseFloat(w[3], v)) return scriptError("not a number: " + w[3]);
            store.setFloat(w[2], v);
        } else if (w[1] == "string") {
            store.setString(w[2], w[3]);
        } else {
            return scriptError("pref type must be int, float or string");
        }
        store.commit();
        return true;
    }

    // Overrides one field of level N or gives its fish list. overrides_ lives as long as the
    // Runner, so it still holds earlier lines when install runs again after a new one.
    bool level(const std::vector<std::string>& w) {
        int n = 0;
        if (w.size() < 4 || !parseInt(w[1], n)) return scriptError("level takes N FIELD VALUE or N fish SPECIES COUNT…");
        if (w[2] == "fish") {
            if ((w.size() - 3) % 2 != 0) return scriptError("level N fish takes SPECIES COUNT pairs");
            std::vector<std::pair<std::string, int>> fish;
            int total = 0;
            for (size_t i = 3; i + 1 < w.size(); i += 2) {
                int count = 0;
                if (!scenes::isSpeciesName(w[i])) return scriptError("unknown species " + w[i]);
                if (!parseInt(w[i + 1], count) || count < 0) return scriptError("bad fish count " + w[i + 1]);
                // Compares with the room left and does not add first. total stays within the cap,
                // so the subtraction cannot go below zero, while total + count could overflow with
                // a count such as 2147483647.
                if (count > scenes::kMaxFishPerLevel - total)
                    return scriptError("bad fish count " + w[i + 1] + " (at most " +
                                       std::to_string(scenes::kMaxFishPerLevel) + " fish in a level)");
                total += count;
                fish.push_back({w[i], count});
            }
            overrides_.setFish(n, std::move(fish));
        } else {
            if (w.size() != 4) return scriptError("level N FIELD VALUE takes one value");
            overrides_.setField(n, w[2], w[3]);
        }
        overrides_.install(engine());
        return true;
    }

    // Taps a button or moves a slider through a finger, and refuses when a finger could not do it.
    // A refusal is logged and the script goes on, so expect log can test for it; scripts may
    // therefore depend on the wording of these lines. A wrong path or a missing component is a
    // script error instead.
    bool ui(const std::vector<std::string>& w) {
        if (!needStarted()) return false;
        bool tap = w[0] == "tap";
        if (w.size() != (tap ? 2u : 3u)) return scriptError(tap ? "tap takes PATH" : "slide takes PATH VALUE");
        rh::GameObject* o = object(w[1]);
        if (!o) return scriptError("bad path " + w[1]);
        if (tap) {
            auto* button = o->getComponent<rh::Button>();
            if (!button) return scriptError(w[1] + " has no button");
            if (!o->activeInHierarchy()) {
                engine().log().write("Scenario: tap on " + w[1] + " refused: not active");
            } else if (!button->interactable || !button->enabled()) {
                engine().log().write("Scenario: tap on " + w[1] + " refused: not interactable");
            } else {
                fingerTap("tap on " + w[1], *o, *button, {0.5f, 0.5f});
            }
            return true;
        }
        auto* slider = o->getComponent<rh::Slider>();
        if (!slider) return scriptError(w[1] + " has no slider");
        float v = 0;
        // An infinite or NaN value has no place on the track. A finite one maps to its share of
        // the range: 5 on a slider from 0 to 20 puts the finger at 0.25 of the width.
        if (!parseFloat(w[2], v) || !std::isfinite(v)) return scriptError("slide takes a number");
        if (!slider->interactable || !slider->isActiveAndEnabled()) {
            engine().log().write("Scenario: slide on " + w[1] + " refused");
            return true;
        }
        // The finger lands where the handle of that value sits along the track.
        fingerTap("slide on " + w[1], *o, *slider, {rh::inverseLerp(slider->minValue, slider->maxValue, v), 0.5f});
        return true;
    }

    rh::EventSystem& events() { return rh::EventSystem::of(engine()); }

    // A finger held on a button (fire, rise) from `press` until `release`; one frame each.
    bool hold(const std::vector<std::string>& w) {
        if (!needStarted()) return false;
        const bool press = w[0] == "press";
        if (w.size() != 2) return scriptError(w[0] + " takes PATH");
        rh::GameObject* o = object(w[1]);
        if (!o) return scriptError("bad path " + w[1]);
        auto* button = o->getComponent<rh::Button>();
        if (!button) return scriptError(w[1] + " has no button");
        // Fingers are filed under the path as written, so release has to spell it as press did.
        // Several buttons can be held at once, each by its own finger.
        auto held = heldFingers_.find(w[1]);
        // Release does not ask whether the button is still active or interactable, so one that was
        // disabled while held can be let go. Erasing the entry lets the same path be pressed
        // again.
        if (!press) {
            if (held == heldFingers_.end()) {
                engine().log().write("Scenario: release on " + w[1] + " refused: no finger on it");
                return true;
            }
            events().scriptedUp(held->second);
            heldFingers_.erase(held);
            runFrames(1);
            return true;
        }
        if (held != heldFingers_.end()) {
            engine().log().write("Scenario: press on " + w[1] + " refused: a finger is on it already");
        } else if (!o->activeInHierarchy()) {
            engine().log().write("Scenario: press on " + w[1] + " refused: not active");
        } else if (!button->interactable || !button->enabled()) {
            engine().log().write("Scenario: press on " + w[1] + " refused: not interactable");
        } else if (auto at = reachable("press on " + w[1], *o, *button, {0.5f, 0.5f})) {
            heldFingers_[w[1]] = events().scriptedDown(*at);
            runFrames(1);
        }
        return true;
    }

    // Where a finger would land on the element, or why it cannot (logged as a refusal).
    std::optional<rh::Vec2> reachable(const std::string& what, rh::GameObject& o, rh::PointerTarget& target,
                                      rh::Vec2 normalized, rh::Vec2 offset = {}) {
        // Three tests in turn: the element must give a screen point, the point must lie on the
        // screen, and the hit test there must find the target itself. The last one catches a panel
        // lying over a button, which input sent straight to the button would miss.
        auto at = events().screenPoint(o, normalized, offset);
        std::string why;
        if (!at) {
            why = "not on a canvas";
        } else {
            const rh::Vec2 screen = events().screenSize();
            if (screen.x > 0 && screen.y > 0 && (at->x < 0 || at->y < 0 || at->x > screen.x || at->y > screen.y)) {
                why = "off the screen";
            } else {
                rh::EventSystem::Hit hit = events().hitTest(*at);
                if (hit.target != &target)
                    why = "covered by " + (hit.element ? hit.element->name() : std::string("nothing"));
            }
        }
        if (why.empty()) return at;
        engine().log().write("Scenario: " + what + " refused: " + why);
        return std::nullopt;
    }

    // A quick tap: the finger goes down and lifts within one frame, through the event system.
    void fingerTap(const std::string& what, rh::GameObject& o, rh::PointerTarget& target, rh::Vec2 normalized) {
        if (auto at = reachable(what, o, target, normalized)) {
            events().scriptedTap(*at);
            runFrames(1);
        }
    }

    // The stick is a finger held on the joystick: down at its centre, then moved by the
    // deflection times the stick's range; `stick release` lifts it. Each takes one frame.
    bool stick(const std::vector<std::string>& w) {
        const bool release = w.size() == 2 && w[1] == "release";
        float h = 0, v = 0;
        if (!release && (w.size() != 3 || !parseFloat(w[1], h) || !parseFloat(w[2], v) || !std::isfinite(h) ||
                         !std::isfinite(v)))
            return scriptError("stick takes H V, or release");
        if (!needStarted()) return false;
        auto* joystick = engine().findObjectOfType<OnScreenJoystick>();
        rh::EventSystem& ev = events();
        // A finger whose stick went away (hidden, or a new scene) is no longer on it.
        if (stickFinger_ != 0 && (!joystick || ev.owner(stickFinger_) != joystick)) {
            // Lifted before the checks below, so a stale finger is not moved and a new stick gets
            // a fresh one. A release that comes after the stick went away is then logged as
            // refused.
            ev.scriptedUp(stickFinger_);
            stickFinger_ = 0;
        }
        if (!joystick) {
            engine().log().write(std::string("Scenario: stick ") + (release ? "release" : "move") +
                                 " refused: no joystick is shown");
            return true;
        }
        if (release) {
            if (stickFinger_ == 0) {
                engine().log().write("Scenario: stick release refused: no finger on the stick");
                return true;
            }
            ev.scriptedUp(stickFinger_);
            stickFinger_ = 0;
            runFrames(1);
            return true;
        }
        const float range = joystick->movementRange;
        // The hit test runs when the finger goes down. Later moves reuse the held finger without a
        // second test.
        if (stickFinger_ == 0) {
            auto centre = reachable("stick", joystick->gameObject(), *joystick, {0.5f, 0.5f});
            if (!centre) return true;
            stickFinger_ = ev.scriptedDown(*centre);
        }
        // The offset is counted from the centre each time, not from the last position. With a
        // movementRange of 50, stick 0.5 0 puts the finger 25 units along x, and stick 0 0
        // afterwards brings it back to the centre.
        if (auto to = ev.screenPoint(joystick->gameObject(), {0.5f, 0.5f}, {h * range, v * range}))
            ev.scriptedMove(stickFinger_, *to);
        runFrames(1);
        return true;
    }

    // Calls a published operation directly, with no finger or hit test, and runs no frame. The
    // component and the operation are looked up first, so a false from engine().invoke can be
    // reported as an argument that does not fit.
    bool invoke(const std::vector<std::string>& w) {
        if (!needStarted()) return false;
        std::string type, op;
        if ((w.size() != 2 && w.size() != 3) || !splitMember(w[1], type, op))
            return scriptError("invoke takes TYPE.OPERATION [ARG]");
        rh::Component* comp = firstLive(type);
        if (!comp) return scriptError("no live component of type " + type);
        const rh::OperationBinding* binding = comp->bindings().findOperation(op);
        if (!binding) return scriptError(type + " has no operation " + op);
        rh::BindValue arg;
        if (w.size() == 3) arg = w[2];
        if (!engine().invoke(*comp, op, arg)) return scriptError("argument does not fit " + w[1]);
        return true;
    }

    // Writes through the component's published binding. The text is parsed as the field's own
    // kind, so a word that does not fit is a script error and the field keeps its value. No frame
    // runs here.
    bool setField(const std::vector<std::string>& w) {
        if (!needStarted()) return false;
        std::string type, field;
        if (w.size() != 3 || !splitMember(w[1], type, field)) return scriptError("set takes TYPE.FIELD VALUE");
        rh::Component* comp = firstLive(type);
        if (!comp) return scriptError("no live component of type " + type);
        const rh::FieldBinding* f = comp->bindings().findField(field);
        if (!f) return scriptError(type + " has no published field " + field);
        auto v = rh::parseBindValue(f->kind, w[2], f->enumNames);
        if (!v) return scriptError("value does not fit " + w[1] + ": " + w[2]);
        f->set(*comp, *v);
        return true;
    }

    // Apart from exists, which asks that very question, an object missing at a path is a failed
    // expectation and the script goes on. Wrong words, or a type with no live component, end the
    // script.
    bool expect(const std::vector<std::string>& w) {
        if (w.size() < 2) return scriptError("expect needs a kind");
        const std::string& k = w[1];
        auto logs = engine().log().memory().since(logMark_);
        auto calls = engine().trace().memory().since(traceMark_);
        auto countEq = [](const std::vector<std::string>& v, const std::string& t) {
            return static_cast<int>(std::count(v.begin(), v.end(), t));
        };
        auto anyContains = [](const std::vector<std::string>& v, const std::string& t) {
            return std::any_of(v.begin(), v.end(), [&](const std::string& l) { return l.find(t) != std::string::npos; });
        };
        if (k == "log" || k == "no-log" || k == "log-contains" || k == "no-log-contains") {
            if (w.size() != 3) return scriptError("expect " + k + " takes TEXT");
            bool contains = k.find("contains") != std::string::npos;
            bool present = contains ? anyContains(logs, w[2]) : countEq(logs, w[2]) > 0;
            // The no- kinds reuse the same search and turn the result round; rfind from position 0
            // tests for the prefix alone.
            check(k.rfind("no-", 0) == 0 ? !present : present, tail(logs));
            return true;
        }
        if (k == "log-count") {
            int n = 0;
            if (w.size() != 4 || !parseInt(w[3], n)) return scriptError("expect log-count takes TEXT N");
            int got = countEq(logs, w[2]);
            check(got == n, std::to_string(got));
            return true;
        }
        if (k == "call" || k == "no-call") {
            if (w.size() != 3) return scriptError("expect " + k + " takes TEXT");
            bool present = countEq(calls, w[2]) > 0;
            check(k == "call" ? present : !present, tail(calls));
            return true;
        }
        if (k == "call-count") {
            int n = 0;
            if (w.size() != 4 || !parseInt(w[3], n)) return scriptError("expect call-count takes PREFIX N");
            // Counts by prefix, unlike call and log-count, which match whole lines. With the calls
            // show a, show b and hide a, the prefix show gives 2.
            int got = static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& l) {
                return l.rfind(w[2], 0) == 0;
            }));
            check(got == n, std::to_string(got));
            return true;
        }
        if (k == "active" || k == "interactable") {
            bool want = false;
            if (w.size() != 4 || !parseBool(w[3], want)) return scriptError("expect " + k + " takes PATH true|false");
            rh::GameObject* o = object(w[2]);
            if (!o) {
                check(false, "no object at " + w[2]);
                return true;
            }
            bool got;
            if (k == "active") {
                // interactable reads the element's own flag alone, so an inactive or disabled
                // button can give true here although tap would refuse it. On an object with both,
                // the button decides.
                got = o->activeInHierarchy();
            } else if (auto* b = o->getComponent<rh::Button>()) {
                got = b->interactable;
            } else if (auto* s = o->getComponent<rh::Slider>()) {
                got = s->interactable;
            } else {
                return scriptError(w[2] + " has no button or slider");
            }
            check(got == want, got ? "true" : "false");
            return true;
        }
        if (k == "text") {
            if (w.size() != 4) return scriptError("expect text takes PATH TEXT");
            rh::GameObject* o = object(w[2]);
            auto* t = o ? o->getComponent<rh::Text>() : nullptr;
            if (!t) {
                check(false, o ? "no text on " + w[2] : "no object at " + w[2]);
                return true;
            }
            check(t->text == w[3], "\"" + t->text + "\"");
            return true;
        }
        if (k == "pref") return expectPref(w);
        if (k == "visible" || k == "pixel-count") return expectPixels(w);
        if (k == "covers") return expectCovers(w);
        if (k == "timescale") {
            float v = 0;
            if (w.size() != 3 || !parseFloat(w[2], v)) return scriptError("expect timescale takes a number");
            check(engine().timeScale() == v, rh::shortestDecimal(engine().timeScale()));
            return true;
        }
        if (k == "scene") {
            if (w.size() != 3) return scriptError("expect scene takes INDEX or NAME");
            int idx = -1;
            rh::Scene* s = engine().activeScene();
            std::string saw = s ? std::to_string(s->buildIndex()) + " " + s->name() : "none";
            // As with load, a number means a build index and other words a name. With no active
            // scene both forms fail.
            if (parseInt(w[2], idx)) check(s && s->buildIndex() == idx, saw);
            else check(s && s->name() == w[2], saw);
            return true;
        }
        if (k == "field") {
            std::string type, field;
            // On one object: expect field PATH TYPE.FIELD VALUE.
            if (w.size() == 5 && !w[2].empty() && w[2][0] == '/') {
                if (!splitMember(w[3], type, field)) return scriptError("expect field takes [PATH] TYPE.FIELD VALUE");
                rh::GameObject* o = object(w[2]);
                if (!o) {
                    check(false, "no object at " + w[2]);
                    return true;
                }
                // The path form looks at this one object even if it is inactive, and a missing
                // component is a failed expectation. The form without a path relies on firstLive
                // and treats a missing type as a script error.
                rh::Component* comp = componentOn(*o, type);
                if (!comp) {
                    check(false, "no " + type + " on " + w[2]);
                    return true;
                }
                return checkField(*comp, type, field, w[3], w[4]);
            }
            if (w.size() != 4 || !splitMember(w[2], type, field)) return scriptError("expect field takes [PATH] TYPE.FIELD VALUE");
            rh::Component* comp = firstLive(type);
            if (!comp) return scriptError("no live component of type " + type);
            return checkField(*comp, type, field, w[2], w[3]);
        }
        if (k == "between") {
            std::string type, field;
            float low = 0, high = 0;
            if (w.size() != 5 || !splitMember(w[2], type, field) || !parseFloat(w[3], low) || !parseFloat(w[4], high))
                return scriptError("expect between takes TYPE.FIELD LOW HIGH");
            rh::Component* comp = firstLive(type);
            if (!comp) return scriptError("no live component of type " + type);
            const rh::FieldBinding* f = comp->bindings().findField(field);
            if (!f) return scriptError(type + " has no published field " + field);
            rh::BindValue got = f->get(*comp);
            float value = 0;
            // Takes int and float fields; other kinds are a script error. Both ends are included,
            // so 1 and 3 pass for a range of 1 to 3, and NaN fails.
            if (auto* i = std::get_if<int>(&got)) value = static_cast<float>(*i);
            else if (auto* x = std::get_if<float>(&got)) value = *x;
            else return scriptError(w[2] + " is not a number");
            check(value >= low && value <= high, rh::formatBindValue(got, f->kind, f->enumNames));
            return true;
        }
        if (k == "exists" || k == "playing") {
            bool want = false;
            if (w.size() != 4 || w[2].empty() || w[2][0] != '/' || !parseBool(w[3], want))
                return scriptError("expect " + k + " takes PATH true|false");
            rh::GameObject* o = object(w[2]);
            if (k == "exists") {
                // A missing object answers false, so exists PATH false passes once the object is
                // gone.
                const bool got = o && !o->isDestroyed();
                check(got == want, got ? "true" : "false");
                return true;
            }
            auto* source = o ? o->getComponent<rh::AudioSource>() : nullptr;
            // A missing source also fails when false is wanted, so a wrong path cannot pass for
            // silence.
            if (!source) {
                check(false, o ? "no audio source on " + w[2] : "no object at " + w[2]);
                return true;
            }
            const bool got = source->isPlaying();
            check(got == want, got ? "true" : "false");
            return true;
        }
        return scriptError("unknown expectation " + k);
    }

    static rh::Component* componentOn(const rh::GameObject& o, const std::string& type) {
        for (const auto& c : o.components())
            if (c->typeName() == type && !c->isDestroyed()) return c.get();
        return nullptr;
    }

    // Serves both forms of expect field. The wanted text is parsed as the field's own kind, so
    // both sides compare as the same type; word is the TYPE.FIELD text for the message.
    bool checkField(rh::Component& comp, const std::string& type, const std::string& field, const std::string& word,
                    const std::string& wantText) {
        const rh::FieldBinding* f = comp.bindings().findField(field);
        if (!f) return scriptError(type + " has no published field " + field);
        rh::BindValue got = f->get(comp);
        auto want = rh::parseBindValue(f->kind, wantText, f->enumNames);
        if (!want) return scriptError("value does not fit " + word + ": " + wantText);
        bool same = got == *want;
        // Floats get a tolerance, since a computed value seldom equals a typed decimal bit for
        // bit. It is 0.00001 up to a wanted size of 1 and grows from there, to 0.001 for a wanted
        // 100.
        if (auto* gf = std::get_if<float>(&got))
            if (auto* wf = std::get_if<float>(&*want)) same = std::fabs(*gf - *wf) <= 1e-5f * std::max(1.0f, std::fabs(*wf));
        check(same, rh::formatBindValue(got, f->kind, f->enumNames));
        return true;
    }

    // The mouse as the one finger it is on the desktop: the raw pointer and its left button,
    // routed by the event system like a player's mouse. Each runs one frame.
    bool mouse(const std::vector<std::string>& w) {
        const bool down = w.size() == 3 && w[1] == "down";
        float dx = 0, dy = 0;
        const bool move = w.size() == 5 && w[1] == "move" && parseFloat(w[3], dx) && parseFloat(w[4], dy) &&
                          std::isfinite(dx) && std::isfinite(dy);
        const bool up = w.size() == 2 && w[1] == "up";
        if (!down && !move && !up) return scriptError("mouse takes down PATH, move PATH DX DY, or up");
        if (!needStarted()) return false;
        rh::RawInputState& raw = engine().rawInput();
        if (!up) {
            rh::GameObject* o = object(w[2]);
            if (!o) return scriptError("bad path " + w[2]);
            // The offset is measured from the centre of PATH, not from where the pointer was, so
            // repeating a move does not push it further. For down both offsets are 0. A move while
            // the button is still held makes a drag.
            auto at = events().screenPoint(*o, {0.5f, 0.5f}, {dx, dy});
            if (!at) {
                engine().log().write("Scenario: mouse on " + w[2] + " refused: not on a canvas");
                return true;
            }
            raw.pointerPresent = true;
            raw.pointerPosition = {at->x, at->y};
            if (down) raw.setKey(rh::Key::Mouse0, true);
        } else {
            // The pointer stays where the last down or move left it, so the button is let go
            // there.
            raw.setKey(rh::Key::Mouse0, false);
        }
        runFrames(1);
        return true;
    }

    bool needWindow(const std::string& what) {
        if (window_) return true;
        return scriptError(what + " needs a window (run with: reefhunt scenario --window FILE)");
    }

    // resize works before start, but screenshot does not, as there is no scene to draw yet. Sizes
    // of 0 or less are refused before the window sees them.
    bool windowCommand(const std::vector<std::string>& w) {
        if (w[0] == "screenshot") {
            if (w.size() != 2) return scriptError("screenshot takes FILE");
            if (!needWindow("screenshot") || !needStarted()) return false;
            std::string error;
            if (!window_->screenshot(engine(), w[1], error)) return scriptError(error);
            return true;
        }
        int width = 0, height = 0;
        if (w.size() != 3 || !parseInt(w[1], width) || !parseInt(w[2], height) || width <= 0 || height <= 0)
            return scriptError("resize takes W H");
        if (!needWindow("resize")) return false;
        std::string error;
        if (!window_->resize(width, height, error)) return scriptError(error);
        return true;
    }

    // The pick ids of an object and everything under it: its renderers and interface items all
    // carry their object's slot index plus one.
    static void collectPickIds(const rh::GameObject& o, std::vector<uint32_t>& ids) {
        // Slot 0 gives id 1, not 0. Children are included because a parent may have nothing of its
        // own to draw.
        ids.push_back(o.slotRef().index + 1);
        for (const auto& child : o.children()) collectPickIds(*child, ids);
    }

    // Counts the pixels that carry the pick id of the object or of something under it, which asks
    // more than whether it is active. visible compares the count with zero. pixel-count wants at
    // least MIN, so more pixels also pass, and a MIN of 0 passes for an object that exists.
    bool expectPixels(const std::vector<std::string>& w) {
        const std::string& k = w[1];
        bool wantVisible = false;
        int min = 0;
        if (k == "visible" && (w.size() != 4 || !parseBool(w[3], wantVisible)))
            return scriptError("expect visible takes PATH true|false");
        if (k == "pixel-count" && (w.size() != 4 || !parseInt(w[3], min) || min < 0))
            return scriptError("expect pixel-count takes PATH MIN");
        if (!needWindow("expect " + k) || !needStarted()) return false;
        rh::GameObject* o = object(w[2]);
        if (!o) {
            check(false, "no object at " + w[2]);
            return true;
        }
        std::vector<uint32_t> ids;
        collectPickIds(*o, ids);
        std::string error;
        long pixels = window_->pickedPixels(engine(), ids, error);
        // A negative count reports a failure of the window, kept apart from 0, which is a valid
        // answer.
        if (pixels < 0) return scriptError(error);
        std::string saw = std::to_string(pixels) + " pixels";
        if (k == "visible") check((pixels > 0) == wantVisible, saw);
        else check(pixels >= min, saw);
        return true;
    }

    // The object fills a rectangle of the picture: at least 90 % of its pixels, and nothing more
    // than a pixel outside it. In dp (as the banner SDK places banners) the rectangle goes to
    // pixels by the screen's density, px = dp * dpi / 160.
    bool expectCovers(const std::vector<std::string>& w) {
        const bool dp = w.size() == 8 && w[7] == "dp";
        float v[4] = {};
        if ((w.size() != 7 && !dp) || !parseFloat(w[3], v[0]) || !parseFloat(w[4], v[1]) || !parseFloat(w[5], v[2]) ||
            !parseFloat(w[6], v[3]) || !(v[2] > 0 && v[3] > 0))
            return scriptError("expect covers takes PATH X Y W H, or PATH X Y W H dp");
        if (!needWindow("expect covers") || !needStarted()) return false;
        rh::GameObject* o = object(w[2]);
        if (!o) {
            check(false, "no object at " + w[2]);
            return true;
        }
        float perUnit = 1;
        std::string density;
        if (dp) {
            const auto* screen = engine().service<rh::ScreenService>();
            // Without a screen service or a known density, the fallback of 160 makes one dp one
            // pixel. At 320 dpi perUnit is 2, so a banner of 320 by 50 dp should fill 640 by 100
            // pixels.
            const float dpi = screen && screen->dpi() > 0 ? screen->dpi() : 160;
            perUnit = dpi / 160;
            density = ", at " + rh::shortestDecimal(dpi) + " dpi";
        }
        GameWindow::PixelBox box{static_cast<int>(std::lround(v[0] * perUnit)), static_cast<int>(std::lround(v[1] * perUnit)),
                                 static_cast<int>(std::lround(v[2] * perUnit)), static_cast<int>(std::lround(v[3] * perUnit))};
        std::vector<uint32_t> ids;
        collectPickIds(*o, ids);
        long inside = 0, outside = 0;
        std::string error;
        if (!window_->pickedPixelsIn(engine(), ids, box, inside, outside, error)) return scriptError(error);
        const long area = static_cast<long>(box.width) * box.height;
        // Whole numbers keep the 90 % test exact. A box of 640 by 100 has an area of 64000, so
        // 57600 pixels inside pass and 57599 do not. The count outside has to be zero as well.
        check(inside * 10 >= area * 9 && outside == 0,
              std::to_string(inside) + " of " + std::to_string(area) + " pixels inside " + std::to_string(box.x) + "," +
                  std::to_string(box.y) + " " + std::to_string(box.width) + "x" + std::to_string(box.height) + ", " +
                  std::to_string(outside) + " outside" + density);
        return true;
    }

    bool expectPref(const std::vector<std::string>& w) {
        auto& store = engine().store();
        if (w.size() == 4 && w[2] == "absent") {
            check(!store.hasKey(w[3]), "present");
            return true;
        }
        if (w.size() != 5) return scriptError("expect pref takes int|float|string KEY VALUE, or absent KEY");
        const std::string& key = w[3];
        // A missing key has to be ruled out before the reads below. It too would give back the
        // default and be reported as a value of the wrong type.
        if (!store.hasKey(key)) {
            check(false, "absent");
            return true;
        }
        if (w[2] == "int") {
            int want = 0;
            if (!parseInt(w[4], want)) return scriptError("not a whole number: " + w[4]);
            // A value of another type reads as the default, so probe with two defaults.
            int got = store.getInt(key, 0), got2 = store.getInt(key, 1);
            // A stored string reads as 0 and then as 1, which differ, so it fails as not an int. A
            // stored 0 reads as 0 both times and passes for a wanted 0; one read could not tell
            // these cases apart.
            check(got == got2 && got == want, got == got2 ? std::to_string(got) : "not an int");
        } else if (w[2] == "float") {
            float want = 0;
            if (!parseFloat(w[4], want)) return scriptError("not a number: " + w[4]);
            float got = store.getFloat(key, 0), got2 = store.getFloat(key, 1);
            // The tolerance is tighter than in checkField: 0.000001 up to a wanted size of 1, and
            // 0.00025 for a wanted 250.
            check(got == got2 && std::fabs(got - want) <= 1e-6f * std::max(1.0f, std::fabs(want)),
                  got == got2 ? rh::shortestDecimal(got) : "not a float");
        } else if (w[2] == "string") {
            std::string got = store.getString(key, ""), got2 = store.getString(key, "\x01");
            check(got == got2 && got == w[4], got == got2 ? "\"" + got + "\"" : "not a string");
        } else {
            return scriptError("pref type must be int, float or string");
        }
        return true;
    }

    std::string name_;
    std::ostream& out_;
    // Declared before the game, so it outlives the engine that uses its services.
    std::unique_ptr<GameWindow> window_;
    std::string windowError_;
    bool windowFailed_ = false;
    GameInstance game_;
    scenes::LevelOverrides overrides_;
    ScenarioResult result_;
    int lineNo_ = 0;
    std::string line_;
    // Set by start or load and not cleared again; needStarted tests it before commands that need a
    // scene.
    bool started_ = false;
    // Where expectations begin to read in the log and in the call trace. Both stay 0 until the
    // first mark, which takes in everything from the start.
    uint64_t logMark_ = 0, traceMark_ = 0;
    int32_t stickFinger_ = 0;  // the scripted finger held on the joystick; 0 when none
    std::map<std::string, int32_t> heldFingers_;  // fingers held by `press`, by the path pressed
};

}  // namespace

// Runs one script with its own Runner and game. A data folder passed in is used and left in place,
// with what was saved there. Without one, an empty folder is created for this run and removed
// afterwards, so saved prefs do not reach the next scenario.
ScenarioResult runScenario(const std::string& name, const std::string& text, const std::string& dataDir,
                           std::ostream& out, bool window) {
    namespace fs = std::filesystem;
    std::string dir = dataDir;
    bool fresh = dir.empty();
    if (fresh) {
        std::string tmpl = (fs::temp_directory_path() / "reefhunt-scenario-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable,
        // null-terminated buffer.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) {
            out << name << ": cannot create a data folder\n";
            return {0, 0, true};
        }
        dir = buf.data();
    }
    ScenarioResult r;
    {
        // The inner block destroys the Runner, and with it the game, before the folder is deleted.
        // Otherwise the game would still be alive while its files disappear.
        Runner runner(name, dir, out, window);
        r = runner.run(text);
    }
    if (fresh) {
        std::error_code ec;
        // With an error_code, a folder that cannot be deleted does not throw, and the scenario's
        // result stands.
        fs::remove_all(dir, ec);
    }
    return r;
}

// Runs the files one after the other and adds up their results. If dataDir is given they share
// that folder, so prefs saved by one are there for the next and the order can matter. If it is
// empty, each file starts with a new folder.
int runScenarioFiles(const std::vector<std::string>& files, const std::string& dataDir, std::ostream& out,
                     bool window) {
    ScenarioResult total;
    for (const auto& f : files) {
        std::ifstream in(f);
        if (!in) {
            out << f << ": cannot read the file\n";
            // An unreadable file fails the run as a whole, but the remaining files still run.
            total.scriptError = true;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        ScenarioResult r = runScenario(f, text.str(), dataDir, out, window);
        total.passed += r.passed;
        total.failed += r.failed;
        total.scriptError = total.scriptError || r.scriptError;
    }
    out << total.passed << " passed, " << total.failed << " failed\n";
    // Script errors count even with no failed expectation, since a script that stops early would
    // otherwise look like a success with fewer checks.
    return (total.failed > 0 || total.scriptError) ? 1 : 0;
}

}  // namespace app
