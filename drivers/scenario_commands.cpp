// The scenario commands that set a game up, move its time on and play it as a player would.
#include <cmath>

#include "drivers/scenario_session.h"
#include "platform/backend/common/fallback_settings.h"
#include "platform/core/number_text.h"
#include "platform/kit/on_screen_joystick.h"
#include "platform/sdk/sdk_services.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "scenes/game_control.h"
#include "scenes/level_overrides.h"

namespace drivers {

// A negative seed is taken too: the cast wraps it, so -1 becomes 2^64 - 1, and the same script
// still gets the same sequence.
bool ScenarioSession::seed(Args a) {
    int seed = 0;
    if (!parseInt(a[0], seed)) return usage();
    engine().random().setSeed(static_cast<uint64_t>(seed));
    return true;
}

// Each branch handles one key and returns; a key that none of them knows falls to the SDK settings
// at the end, whose own error text becomes the script error. Values go straight into the live
// settings, and the command may run before `start`, so a script can prepare the device before the
// first scene loads.
bool ScenarioSession::config(Args a) {
    rh::FallbackSettings& hs = game_->deviceSettings();
    const std::string& key = a[0];
    if (key == "screen") {
        int width = 0, height = 0;
        // The command table lets through two or three words, so the count is tested first; only
        // then is it certain that a[2] exists.
        if (a.size() != 3 || !parseInt(a[1], width) || !parseInt(a[2], height))
            return scriptError("config screen takes W H");
        hs.screenWidth = width;
        hs.screenHeight = height;
        return true;
    }
    if (a.size() == 3 && key == "web.reply") {
        hs.webReplies[a[1]] = a[2];
        return true;
    }
    // Past this line there is exactly one value, which is why the branches below read a[1] without
    // asking again.
    if (a.size() != 2) return scriptError("config " + key + " takes one value");
    const std::string& value = a[1];
    if (key == "dpi") {
        float dpi = 0;
        if (!parseFloat(value, dpi)) return scriptError("config dpi takes a number");
        hs.dpi = dpi;
        return true;
    }
    if (key == "network.reachable") {
        bool b = false;
        if (!parseBool(value, b)) return scriptError("config network.reachable takes true|false");
        hs.networkReachable = b;
        return true;
    }
    if (key == "video.play") {
        bool b = false;
        if (!parseBool(value, b)) return scriptError("config video.play takes true|false");
        // Only a window plays videos; headless they always end as soon as asked for.
        if (DrivenWindow* w = game_->window()) w->setPlayVideos(b);
        return true;
    }
    if (key == "web.fail") {
        // Entries add up over the script; no scenario command takes one out again.
        hs.webFailures.insert(value);
        return true;
    }
    std::string error;
    if (!game_->sdk().settings().set(key, value, &error)) return scriptError(error);
    return true;
}

// Writes to the same store the game reads its saved values from. A bad type or number returns
// before anything is set, and both ways of succeeding commit, so a change never waits for a later
// save.
bool ScenarioSession::pref(Args a) {
    auto& store = engine().store();
    // Deleting is the two-word form. `pref delete a b` has three words, skips this branch and ends
    // in the type error below.
    if (a.size() == 2 && a[0] == "delete") {
        store.deleteKey(a[1]);
        store.commit();
        return true;
    }
    if (a.size() != 3) return usage();
    const std::string &type = a[0], &key = a[1], &value = a[2];
    if (type == "int") {
        int v = 0;
        if (!parseInt(value, v)) return scriptError("not a whole number: " + value);
        store.setInt(key, v);
    } else if (type == "float") {
        float v = 0;
        if (!parseFloat(value, v)) return scriptError("not a number: " + value);
        store.setFloat(key, v);
    } else if (type == "string") {
        store.setString(key, value);
    } else {
        return scriptError("pref type must be int, float or string");
    }
    store.commit();
    return true;
}

// Changes the overrides of level N, counted from 1. The words after N are either one field and its
// value or `fish` and a list; a[1] is there because the table asks for at least three words.
bool ScenarioSession::level(Args a) {
    int n = 0;
    if (!parseInt(a[0], n) || n < 1) return usage();
    scenes::LevelOverrides& overrides = scenes::LevelOverrides::of(engine());
    if (a[1] != "fish") {
        if (a.size() != 3) return scriptError("level N FIELD VALUE takes one value");
        std::string error;
        // scriptError gives false, so this is true when the field was set and otherwise reports
        // the message and stops the script.
        return overrides.setField(n, a[1], a[2], error) || scriptError(error);
    }
    // N and `fish` are two words and each pair adds two, so a whole list has an even count: `3
    // fish NAME 4` is four words, and a species without its count makes five. With the table's
    // minimum of three, at least one pair is left.
    if (a.size() % 2 != 0) return scriptError("level N fish takes SPECIES COUNT pairs");
    std::vector<std::pair<std::string, int>> fish;
    int total = 0;
    for (size_t i = 2; i + 1 < a.size(); i += 2) {
        int count = 0;
        if (!scenes::isSpeciesName(a[i])) return scriptError("unknown species " + a[i]);
        if (!parseInt(a[i + 1], count) || count < 0) return scriptError("bad fish count " + a[i + 1]);
        // Compared by subtraction because total + count could overflow an int when the script
        // gives a huge count. The total never passes the maximum, so the difference stays at zero
        // or above. With a total of 5, a count of 2147483647 is refused here without ever being
        // added.
        if (count > scenes::kMaxFishPerLevel - total)
            return scriptError("bad fish count " + a[i + 1] + " (at most " + std::to_string(scenes::kMaxFishPerLevel) +
                               " fish in a level)");
        total += count;
        fish.push_back({a[i], count});
    }
    // Handed over only once every pair has passed, so an error in the last pair leaves the level's
    // earlier override as it was. A species named twice stays as two entries, both counted in the
    // total.
    overrides.setFish(n, std::move(fish));
    return true;
}

// Loads the scene with build index 0. Setting started_ is what opens the commands marked kStarted
// in the table; until then dispatch refuses them.
bool ScenarioSession::start(Args) {
    engine().loadSceneNow(0);
    started_ = true;
    return true;
}

bool ScenarioSession::load(Args a) {
    int idx = -1;
    // A number is read as a build index first and only other text is looked up as a name, so a
    // scene named `2` could not be reached by its name. The range test below covers both ways,
    // including a typed -1.
    if (!parseInt(a[0], idx)) idx = engine().sceneIndex(a[0]);
    if (idx < 0 || idx >= engine().sceneCount()) return scriptError("no scene " + a[0]);
    engine().loadSceneNow(idx);
    started_ = true;
    return true;
}

// A count of 0 is allowed and runs nothing.
bool ScenarioSession::frames(Args a) {
    int n = 0;
    if (!parseInt(a[0], n) || n < 0) return usage();
    runFrames(n);
    return true;
}

bool ScenarioSession::advance(Args a) {
    // A day of game time is far past any level; beyond that (or NaN) nothing sensible runs.
    constexpr float kMaxAdvance = 86400;
    float s = 0;
    // Written as a negated range because every comparison with NaN is false: `s < 0 || s >
    // kMaxAdvance` would let NaN through to lround.
    if (!parseFloat(a[0], s) || !(s >= 0 && s <= kMaxAdvance)) return usage();
    // Rounded to the nearest frame, since the division can land just under a whole number and
    // cutting it off would lose a frame. A time shorter than half a frame runs none.
    runFrames(static_cast<int>(std::lround(s / kFrame)));
    return true;
}

// Moves the point from which expectations read, for the log and the trace together, so that lines
// from earlier steps can neither satisfy nor fail a later check. The holds move with the marks;
// the two must stay at the same position, or a check could ask for lines that are no longer held.
bool ScenarioSession::mark(Args) {
    logMark_ = engine().log().memory().position();
    traceMark_ = engine().trace().memory().position();
    engine().log().memory().holdFrom(logMark_);
    engine().trace().memory().holdFrom(traceMark_);
    return true;
}

// window_ is used without a test because the command's kWindow flag makes dispatch refuse it when
// there is no window; `resize` relies on the same flag.
bool ScenarioSession::screenshot(Args a) {
    std::string error;
    if (!window_->screenshot(engine(), a[0], error)) return scriptError(error);
    return true;
}

bool ScenarioSession::resize(Args a) {
    int width = 0, height = 0;
    if (!parseInt(a[0], width) || !parseInt(a[1], height) || width <= 0 || height <= 0) return usage();
    std::string error;
    if (!window_->resize(width, height, error)) return scriptError(error);
    return true;
}

// A wrong path or a missing button is a mistake in the script and ends it. A button that a player
// could not use just now is only logged as a refusal, and the script goes on, so a scenario can
// check for that refusal with a log expectation.
bool ScenarioSession::tap(Args a) {
    rh::GameObject* o = object(a[0]);
    if (!o) return scriptError("bad path " + a[0]);
    auto* button = o->getComponent<rh::Button>();
    if (!button) return scriptError(a[0] + " has no button");
    if (!o->activeInHierarchy()) {
        engine().log().write("Scenario: tap on " + a[0] + " refused: not active");
    } else if (!button->interactable || !button->enabled()) {
        engine().log().write("Scenario: tap on " + a[0] + " refused: not interactable");
    } else {
        // The middle of the button, in coordinates that run from 0 to 1 across the element.
        fingerTap("tap on " + a[0], *o, *button, {0.5f, 0.5f});
    }
    return true;
}

// Sets the value by touching the track, not by assigning it, so the slider reacts as it would to a
// player. On a slider from 0 to 10, a value of 2.5 becomes a touch at 0.25 of the width and half
// the height.
bool ScenarioSession::slide(Args a) {
    rh::GameObject* o = object(a[0]);
    if (!o) return scriptError("bad path " + a[0]);
    auto* slider = o->getComponent<rh::Slider>();
    if (!slider) return scriptError(a[0] + " has no slider");
    float v = 0;
    if (!parseFloat(a[1], v) || !std::isfinite(v)) return scriptError("slide takes a number");
    if (!slider->interactable || !slider->isActiveAndEnabled()) {
        engine().log().write("Scenario: slide on " + a[0] + " refused");
        return true;
    }
    // The finger lands where the handle of that value sits along the track.
    fingerTap("slide on " + a[0], *o, *slider, {rh::inverseLerp(slider->minValue, slider->maxValue, v), 0.5f});
    return true;
}

bool ScenarioSession::press(Args a) { return hold(a[0], true); }

bool ScenarioSession::release(Args a) { return hold(a[0], false); }

// A finger held on a button (fire, rise) from `press` until `release`; one frame each.
bool ScenarioSession::hold(const std::string& path, bool press) {
    rh::GameObject* o = object(path);
    if (!o) return scriptError("bad path " + path);
    auto* button = o->getComponent<rh::Button>();
    if (!button) return scriptError(path + " has no button");
    // Fingers are kept under the path text just as the script wrote it, so `release` has to use
    // the same text as `press`.
    auto held = heldFingers_.find(path);
    // Lifting does not ask whether the button is still active or interactable: the button may have
    // been hidden while held, and the finger must still come off. Only the object has to be found.
    if (!press) {
        if (held == heldFingers_.end()) {
            engine().log().write("Scenario: release on " + path + " refused: no finger on it");
            return true;
        }
        events().scriptedUp(held->second);
        heldFingers_.erase(held);
        runFrames(1);
        return true;
    }
    // A second press would overwrite the stored finger id, and the first finger could then never
    // be lifted.
    if (held != heldFingers_.end()) {
        engine().log().write("Scenario: press on " + path + " refused: a finger is on it already");
    } else if (!o->activeInHierarchy()) {
        engine().log().write("Scenario: press on " + path + " refused: not active");
    } else if (!button->interactable || !button->enabled()) {
        engine().log().write("Scenario: press on " + path + " refused: not interactable");
    } else if (auto at = reachable("press on " + path, *o, *button, {0.5f, 0.5f})) {
        heldFingers_[path] = events().scriptedDown(*at);
        runFrames(1);
    }
    return true;
}

// Where a finger would land on the element, or why it cannot (logged as a refusal).
std::optional<rh::Vec2> ScenarioSession::reachable(const std::string& what, rh::GameObject& o,
                                                   rh::PointerTarget& target, rh::Vec2 normalized, rh::Vec2 offset) {
    // Works in three steps, each needing the one before: a screen point, that point within the
    // screen, and this very element on top at that point. Callers get a point only if all three
    // hold, so they need no log line of their own.
    auto at = events().screenPoint(o, normalized, offset);
    std::string why;
    if (!at) {
        why = "not on a canvas";
    } else {
        const rh::Vec2 screen = events().screenSize();
        // The edges count as on the screen. When the screen has no size the bounds cannot be
        // judged, and the hit test alone decides.
        if (screen.x > 0 && screen.y > 0 && (at->x < 0 || at->y < 0 || at->x > screen.x || at->y > screen.y)) {
            why = "off the screen";
        } else {
            rh::EventSystem::Hit hit = events().hitTest(*at);
            // Compares addresses, so another element of the same kind on top still counts as
            // covering. With no element hit at all, the log reads `covered by nothing`.
            if (hit.target != &target) why = "covered by " + (hit.element ? hit.element->name() : std::string("nothing"));
        }
    }
    if (why.empty()) return at;
    engine().log().write("Scenario: " + what + " refused: " + why);
    return std::nullopt;
}

// A quick tap: the finger goes down and lifts within one frame, through the event system.
void ScenarioSession::fingerTap(const std::string& what, rh::GameObject& o, rh::PointerTarget& target,
                                rh::Vec2 normalized) {
    // The frame runs only after a real tap, so the next command sees its effect; a refused tap
    // takes no game time.
    if (auto at = reachable(what, o, target, normalized)) {
        events().scriptedTap(*at);
        runFrames(1);
    }
}

// The stick is a finger held on the joystick: down at its centre, then moved by the deflection
// times the stick's range; `stick release` lifts it. Each takes one frame.
bool ScenarioSession::stick(Args a) {
    // One word is valid only as `release`; a lone number such as `stick 0.5` ends in the usage
    // error.
    const bool release = a.size() == 1 && a[0] == "release";
    float h = 0, v = 0;
    if (!release && (a.size() != 2 || !parseFloat(a[0], h) || !parseFloat(a[1], v) || !std::isfinite(h) ||
                     !std::isfinite(v)))
        return usage();
    auto* joystick = engine().findObjectOfType<OnScreenJoystick>();
    rh::EventSystem& ev = events();
    // A finger whose stick went away (hidden, or a new scene) is no longer on it.
    if (stickFinger_ != 0 && (!joystick || ev.owner(stickFinger_) != joystick)) {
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
    // Only the first move puts the finger down and asks whether the stick can be reached. Later
    // moves drag the same finger, even if something has come to cover the stick since.
    if (stickFinger_ == 0) {
        auto centre = reachable("stick", joystick->gameObject(), *joystick, {0.5f, 0.5f});
        // reachable has already logged the refusal, so the script simply goes on.
        if (!centre) return true;
        stickFinger_ = ev.scriptedDown(*centre);
    }
    // Measured from the centre each time, not from the finger's last place. With a range of 50,
    // `stick 1 0` puts the finger 50 to the right however it stood before, and `stick 0 0` brings
    // it back to the centre while still holding. The first move goes down and moves within one
    // frame.
    if (auto to = ev.screenPoint(joystick->gameObject(), {0.5f, 0.5f}, {h * range, v * range}))
        ev.scriptedMove(stickFinger_, *to);
    runFrames(1);
    return true;
}

bool ScenarioSession::key(Args a) {
    if (a[0] != "back" && a[0] != "f3") return usage();
    // A press is one frame down and one frame up, so two presses in a row are two presses.
    const rh::Key key = a[0] == "back" ? rh::Key::Escape : rh::Key::F3;
    engine().rawInput().setKey(key, true);
    runFrames(1);
    engine().rawInput().setKey(key, false);
    runFrames(1);
    return true;
}

// Sets one of the game's named input buttons, not a button on the screen, and runs no frame: the
// change is seen once a later command runs one. It stays as set until the script says otherwise,
// and can be given before `start`.
bool ScenarioSession::button(Args a) {
    if (a[1] != "down" && a[1] != "up") return usage();
    if (!engine().input().setScriptedButton(a[0], a[1] == "down")) return scriptError("no input button named " + a[0]);
    return true;
}

// Like `button`, this sets a named input without running a frame, so several axes can be set to
// take effect together.
bool ScenarioSession::axis(Args a) {
    float v = 0;
    if (!parseFloat(a[1], v)) return usage();
    if (!engine().input().setScriptedAxis(a[0], v)) return scriptError("no input axis named " + a[0]);
    return true;
}

// The mouse as the one finger it is on the desktop: the raw pointer and its left button, routed
// by the event system like a player's mouse. Each runs one frame.
bool ScenarioSession::mouse(Args a) {
    // At most one of the three forms can match, each with its own word count. dx and dy stay 0 for
    // `down`, so it aims at the element's centre.
    const bool down = a.size() == 2 && a[0] == "down";
    float dx = 0, dy = 0;
    const bool move = a.size() == 4 && a[0] == "move" && parseFloat(a[2], dx) && parseFloat(a[3], dy) &&
                      std::isfinite(dx) && std::isfinite(dy);
    const bool up = a.size() == 1 && a[0] == "up";
    if (!down && !move && !up) return usage();
    rh::RawInputState& raw = engine().rawInput();
    // `up` names no path and leaves the pointer where it was, so the button is lifted at the last
    // position.
    if (!up) {
        rh::GameObject* o = object(a[1]);
        if (!o) return scriptError("bad path " + a[1]);
        // There is no test for what covers the element, unlike with `tap`: the event system hands
        // the press to whatever lies at that point.
        auto at = events().screenPoint(*o, {0.5f, 0.5f}, {dx, dy});
        if (!at) {
            engine().log().write("Scenario: mouse on " + a[1] + " refused: not on a canvas");
            return true;
        }
        raw.pointerPresent = true;
        raw.pointerPosition = {at->x, at->y};
        // Set after the position, so that both reach the same frame. The button stays down until
        // `mouse up`, which makes any `mouse move` in between a drag.
        if (down) raw.setKey(rh::Key::Mouse0, true);
    } else {
        raw.setKey(rh::Key::Mouse0, false);
    }
    runFrames(1);
    return true;
}

// Calls a published operation by name on the component that firstLive picks. The operation is
// looked up beforehand so that an unknown name and an unfit argument give different messages.
bool ScenarioSession::invoke(Args a) {
    std::string type, op;
    if (!splitMember(a[0], type, op)) return usage();
    rh::Component* comp = firstLive(type);
    if (!comp) return scriptError("no live component of type " + type);
    const rh::OperationBinding* binding = comp->bindings().findOperation(op);
    if (!binding) return scriptError(type + " has no operation " + op);
    // Left empty when the script gives no argument.
    rh::BindValue arg;
    if (a.size() == 2) arg = a[1];
    if (!engine().invoke(*comp, op, arg)) return scriptError("argument does not fit " + a[0]);
    return true;
}

bool ScenarioSession::setField(Args a) {
    std::string type, field;
    if (!splitMember(a[0], type, field)) return usage();
    rh::Component* comp = firstLive(type);
    if (!comp) return scriptError("no live component of type " + type);
    const rh::FieldBinding* f = comp->bindings().findField(field);
    if (!f) return scriptError(type + " has no published field " + field);
    // The text is read according to the field's kind, with its enum names where it has them; the
    // field is written only when that succeeds.
    auto v = rh::parseBindValue(f->kind, a[1], f->enumNames);
    if (!v) return scriptError("value does not fit " + a[0] + ": " + a[1]);
    f->set(*comp, *v);
    return true;
}

bool ScenarioSession::kill(Args a) {
    std::string error;
    // Paths begin with a slash, so the word `species` can never be mistaken for one. On its own it
    // falls through and ends as a bad path.
    if (a.size() >= 2 && a[0] == "species") {
        const bool all = a.size() == 3;
        if (all && a[2] != "all") return scriptError("kill species takes NAME, or NAME all");
        if (!scenes::isSpeciesName(a[1])) return scriptError("unknown species " + a[1]);
        const int killed = scenes::killSpecies(engine(), a[1], all, error);
        // A negative count is a failure with its message in `error`; zero means that nothing was
        // there to kill, which is only logged and lets the script go on.
        if (killed < 0) return scriptError(error);
        if (killed == 0) engine().log().write("Scenario: kill species " + a[1] + ": no live fish of it");
        return true;
    }
    if (a.size() != 1) return usage();
    rh::GameObject* o = object(a[0]);
    if (!o) return scriptError("bad path " + a[0]);
    return scenes::killFish(engine(), *o, error) || scriptError(error);
}

bool ScenarioSession::hurtPlayer(Args a) {
    float amount = 0;
    if (!parseFloat(a[0], amount)) return usage();
    std::string error;
    return scenes::hurtPlayer(engine(), amount, error) || scriptError(error);
}

}  // namespace drivers
