/*
 * Turns raw device state into named axis values and button edges, and parses the text that
 * configures them. Settings from parseInputSettings or defaultInputSettings go to setSettings,
 * which resolves them into bindings_, grouped by name in names_ and found through index_.
 * beginFrame then runs once per frame, ahead of the queries: it moves keys_ into previousKeys_,
 * takes the new keys and recomputes the axis values. The getters return those stored values or
 * compare the two key sets. Presses meant for fixed steps are latched per name until endFixedStep
 * clears them.
 */
#include "platform/core/input.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/core/number_text.h"

namespace rh {

namespace {

// Indexed by Key; the static_assert below keeps it in step with the enumeration.
constexpr std::string_view kKeyNames[] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]",
    "enter", "[+]", "[-]", "[*]", "[/]", "[.]",
    "space", "return", "escape", "tab", "backspace", "delete", "insert", "home", "end",
    "page up", "page down",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "up", "down", "left", "right",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "-", "=", "[", "]", ";", "'", ",", ".", "/", "\\", "`",
    "mouse 0", "mouse 1", "mouse 2", "mouse 3", "mouse 4",
    "joystick button 0", "joystick button 1", "joystick button 2", "joystick button 3",
    "joystick button 4", "joystick button 5", "joystick button 6", "joystick button 7",
    "joystick button 8", "joystick button 9", "joystick button 10", "joystick button 11",
    "joystick button 12", "joystick button 13", "joystick button 14", "joystick button 15",
    "joystick button 16", "joystick button 17", "joystick button 18", "joystick button 19",
};
// The array takes its size from its initialisers, so a missing or extra name stops the build. Only
// the count is compared: two names in swapped places still compile, so a new key goes at the same
// position in both lists.
static_assert(std::size(kKeyNames) == kKeyCount, "every Key needs a name");

// Bounds the axis index of mouse settings both here in setSettings and in the text parser, so
// valid indexes are 0 to 2.
constexpr int kMouseAxisCount = 3;  // X, Y, wheel

// Works on plain ASCII without the locale, so bytes outside A to Z, including parts of UTF-8
// sequences, come back unchanged.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The length test comes first because the loop indexes both views with one counter.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

// Lands exactly on the target instead of overshooting it. With target 1 and step 0.05, 0.5 becomes
// 0.55 and 0.98 becomes 1. A step of 0 leaves the value where it is.
float moveToward(float value, float target, float step) {
    if (std::fabs(target - value) <= step) return target;
    return target > value ? value + step : value - step;
}

std::string quoted(std::string_view s) {
    std::string out = "\"";
    out += s;
    out += '"';
    return out;
}

}  // namespace

// A linear scan over the table, meant for loading: setSettings stores the resulting Key so that
// frames work with numbers. An empty name matches no entry and gives nullopt.
std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (equalsIgnoreCase(kKeyNames[i], name)) return static_cast<Key>(i);
    }
    return std::nullopt;
}

// The view points into the static table, so it stays valid for the whole program.
std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyCount ? kKeyNames[i] : std::string_view{};
}

// Out-of-range keys such as Key::Count are dropped here, since bitset::set throws on a bad
// position.
void RawInputState::setKey(Key key, bool held) {
    const auto i = static_cast<std::size_t>(key);
    if (i < kKeyCount) keys.set(i, held);
}

bool RawInputState::key(Key key) const {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyCount && keys.test(i);
}

// GamepadAxis::Count and anything past it is ignored rather than written beyond the array. The
// value is stored as given; analogValue deals with non-finite ones.
void RawInputState::setAxis(GamepadAxis axis, float value) {
    const auto i = static_cast<std::size_t>(axis);
    if (i < kJoystickAxisCount) joystickAxes[i] = value;
}

// ---------------------------------------------------------------------------------------------

void InputManager::log(std::string_view line) const {
    // Calling an empty std::function throws, so without a logger the line is simply dropped.
    if (logger_) logger_(line);
}

// Replaces the whole configuration. Smoothed values, scripted input and pending step presses live
// in the entries cleared here, so they start afresh, while keys_ and previousKeys_ carry over.
void InputManager::setSettings(std::vector<AxisSetting> settings) {
    bindings_.clear();
    names_.clear();
    index_.clear();
    // The cache holds indexes into names_, which mean nothing once that list is rebuilt.
    recent_.fill({});
    loggedUnknown_.clear();
    bindings_.reserve(settings.size());

    for (AxisSetting& s : settings) {
        if (s.name.empty()) {
            log("Input: a setting without a name was ignored");
            continue;
        }
        // Copied up front because the messages below need the name while s is still being edited.
        const std::string q = quoted(s.name);
        // Bad numbers would poison every later frame of the axis, so they fall back to the
        // defaults of a fresh setting.
        const AxisSetting fresh;
        auto checkNumber = [&](float& v, float fallback, std::string_view field) {
            // NaN and infinity fail isfinite and negatives fail the second test. Zero passes: a
            // gravity of 0, for instance, leaves a key axis where it was on release.
            if (std::isfinite(v) && v >= 0) return;
            log("Input: axis " + q + " has an invalid " + std::string(field) +
                ", using the default");
            v = fallback;
        };
        checkNumber(s.gravity, fresh.gravity, "gravity");
        checkNumber(s.dead, fresh.dead, "dead");
        checkNumber(s.sensitivity, fresh.sensitivity, "sensitivity");

        Binding b;
        auto resolve = [&](const std::string& button) {
            if (button.empty()) return Key::Count;
            if (auto k = keyFromName(button)) return *k;
            log("Input: axis " + q + " has unknown button " + quoted(button));
            // Key::Count lies outside the bitset range that keyIn accepts, so an unresolved button
            // reads as not held without a special case.
            return Key::Count;
        };
        b.positive = resolve(s.positiveButton);
        b.negative = resolve(s.negativeButton);
        b.altPositive = resolve(s.altPositiveButton);
        b.altNegative = resolve(s.altNegativeButton);

        int axisCount = 0;
        if (s.type == AxisSetting::Type::MouseMovement) axisCount = kMouseAxisCount;
        if (s.type == AxisSetting::Type::JoystickAxis) axisCount = int(kJoystickAxisCount);
        if (axisCount > 0 && (s.axis < 0 || s.axis >= axisCount)) {
            log("Input: axis " + q + " reads axis " + std::to_string(s.axis) +
                ", which does not exist");
            // The binding is still added, so the name stays known and its buttons keep working.
            // analogValue tests this flag before using the index.
            b.usable = false;
        }

        // Settings with the same name share one NameEntry. Positions are stored rather than
        // pointers because names_ can reallocate as it grows.
        auto found = index_.find(s.name);
        std::size_t nameIndex;
        if (found == index_.end()) {
            nameIndex = names_.size();
            names_.push_back(NameEntry{});
            names_.back().name = s.name;
            index_.emplace(s.name, nameIndex);
        } else {
            nameIndex = found->second;
        }
        NameEntry& entry = names_[nameIndex];
        // The binding is appended at the end of this pass, so the current size is the index it
        // will get.
        entry.bindings.push_back(bindings_.size());
        // Only positive buttons count as the name's button. With positive d and negative a,
        // holding a drives the axis to -1 while getButton stays false.
        for (Key k : {b.positive, b.altPositive}) {
            if (k == Key::Count) continue;
            bool known = false;
            for (Key e : entry.buttons) known = known || e == k;
            if (!known) entry.buttons.push_back(k);
        }
        // Moving comes last, since the steps above still read the name and buttons from s.
        b.setting = std::move(s);
        bindings_.push_back(std::move(b));
    }
}

// The range test covers Key::Count, for which bitset::test would throw.
bool InputManager::keyIn(const std::bitset<kKeyCount>& keys, Key key) const {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyCount && keys.test(i);
}

bool InputManager::anyHeld(const NameEntry& entry, const std::bitset<kKeyCount>& keys) const {
    for (Key k : entry.buttons) {
        if (keyIn(keys, k)) return true;
    }
    return false;
}

// Reads one mouse or joystick binding, without smoothing. The order is finite check, dead zone,
// sensitivity, then inversion.
float InputManager::analogValue(const Binding& b, const RawInputState& raw, NameEntry& entry) {
    const AxisSetting& s = b.setting;
    if (!b.usable) return 0;
    float r = 0;
    if (s.type == AxisSetting::Type::MouseMovement) {
        // Any index other than 0 and 1 means the wheel here; usable already guarantees that only 2
        // is left.
        r = s.axis == 0 ? raw.mouseDelta.x : s.axis == 1 ? raw.mouseDelta.y : raw.mouseWheel;
    } else {
        r = raw.joystickAxes[static_cast<std::size_t>(s.axis)];
    }
    // Must precede the dead zone: a comparison with NaN is false, so NaN would pass that test and
    // reach the stored axis value. The flag limits the message to one per name until the settings
    // are replaced.
    if (!std::isfinite(r)) {
        if (!entry.nonFiniteLogged) {
            entry.nonFiniteLogged = true;
            log("Input: axis " + quoted(entry.name) + " read a non-finite value, using 0");
        }
        return 0;
    }
    // The dead zone applies to the device value before scaling and does not rescale what remains.
    // With dead 0.19 and sensitivity 1, 0.1 reads 0 and 0.5 stays 0.5.
    if (std::fabs(r) < s.dead) return 0;
    r *= s.sensitivity;
    return s.invert ? -r : r;
}

void InputManager::beginFrame(const RawInputState& raw, float unscaledDeltaTime) {
    float dt = unscaledDeltaTime;
    if (!std::isfinite(dt) || dt < 0) {
        if (!badDeltaLogged_) {
            badDeltaLogged_ = true;
            log("Input: invalid frame time, axes held still for the frame");
        }
        // With dt 0 the smoothing steps below are 0. Keys and analog values are still taken from
        // raw, so button edges work in such a frame.
        dt = 0;
    }
    // The old state has to be saved before it is overwritten, because the down and up queries are
    // differences between these two sets.
    previousKeys_ = keys_;
    keys_ = raw.keys;
    // Scripted buttons are injected as the first positive key of their name, before the edges are
    // computed, so they produce normal presses and releases. Other names bound to that key and
    // getKey see it too.
    for (const NameEntry& entry : names_)
        if (entry.scriptedHeld && !entry.buttons.empty()) keys_.set(static_cast<std::size_t>(entry.buttons.front()));

    for (NameEntry& entry : names_) {
        // An unread press from the last frame is latched before downThisFrame is recomputed,
        // otherwise a frame without a fixed step would lose it.
        entry.downBeforeStep = entry.downBeforeStep || entry.downThisFrame;
        // The edge is taken on all buttons together: pressing mouse 0 while left ctrl already
        // holds Fire1 is no new press.
        entry.downThisFrame = anyHeld(entry, keys_) && !anyHeld(entry, previousKeys_);
        float best = 0;
        float bestRaw = 0;
        for (std::size_t i : entry.bindings) {
            Binding& b = bindings_[i];
            const AxisSetting& s = b.setting;
            if (s.type == AxisSetting::Type::KeyOrMouseButton) {
                const bool pos = keyIn(keys_, b.positive) || keyIn(keys_, b.altPositive);
                const bool neg = keyIn(keys_, b.negative) || keyIn(keys_, b.altNegative);
                // Opposite directions held together cancel to 0, as does holding neither.
                float target = pos == neg ? 0.0f : (pos ? 1.0f : -1.0f);
                if (s.invert) target = -target;
                b.raw = target;
                if (target != 0) {
                    // A negative product means value and target have opposite signs. From -0.8
                    // toward 1 with sensitivity 3 and dt 0.1, snapping gives 0.3 this frame;
                    // without it the value only reaches -0.5.
                    if (s.snap && b.value * target < 0) b.value = 0;
                    b.value = moveToward(b.value, target, s.sensitivity * dt);
                } else {
                    // Gravity takes over once no direction wins: at 3 per second and dt 0.1, 0.8
                    // falls to 0.5.
                    b.value = moveToward(b.value, 0, s.gravity * dt);
                }
            } else {
                b.raw = b.value = analogValue(b, raw, entry);
            }
            // Magnitudes are compared but the signed value is kept, so -0.7 beats 0.4. The strict
            // comparison lets the earlier setting win a tie. Smoothed and raw winners are chosen
            // separately and may come from different bindings.
            if (std::fabs(b.value) > std::fabs(best)) best = b.value;
            if (std::fabs(b.raw) > std::fabs(bestRaw)) bestRaw = b.raw;
        }
        entry.value = best;
        entry.raw = bestRaw;
        // The pin replaces only the name's result. The bindings kept updating above, so clearing
        // it returns to their current state rather than to an old one.
        if (entry.scriptedAxis) entry.value = entry.raw = entry.scriptedValue;
    }
}

// Only sets a flag; the key changes in the next beginFrame. A name with negative buttons alone has
// nothing to hold and returns false.
bool InputManager::setScriptedButton(std::string_view name, bool held) {
    auto it = index_.find(name);
    if (it == index_.end() || names_[it->second].buttons.empty()) return false;
    names_[it->second].scriptedHeld = held;
    return true;
}

bool InputManager::setScriptedAxis(std::string_view name, float value) {
    auto it = index_.find(name);
    if (it == index_.end()) return false;
    NameEntry& e = names_[it->second];
    e.scriptedAxis = true;
    // Replaced with 0 because a pinned value bypasses the finite check in analogValue.
    e.scriptedValue = std::isfinite(value) ? value : 0.0f;
    return true;
}

void InputManager::clearScriptedAxis(std::string_view name) {
    auto it = index_.find(name);
    if (it != index_.end()) names_[it->second].scriptedAxis = false;
}

void InputManager::clearScripted() {
    for (NameEntry& e : names_) {
        e.scriptedHeld = false;
        e.scriptedAxis = false;
    }
}

// Tries the slot chosen by the text's address, then falls back to the hash map and refills the
// slot. Unknown names are not cached. The cache is mutable so that the const getters can update
// it.
const InputManager::NameEntry* InputManager::findName(std::string_view name) const {
    RecentName& slot = recent_[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % kRecentNames];
    // The bound is tested before names_ is indexed, and the final text comparison decides whether
    // the slot may answer.
    if (slot.text == name.data() && slot.entry < names_.size() && names_[slot.entry].name == name)
        return &names_[slot.entry];
    auto it = index_.find(name);
    if (it == index_.end()) return nullptr;
    slot.text = name.data();
    slot.entry = it->second;
    return &names_[it->second];
}

// The getters go through here so that a misspelt name is reported once and then reads as 0 or
// false. hasAxis uses findName directly and stays silent.
const InputManager::NameEntry* InputManager::lookup(std::string_view name) const {
    if (const NameEntry* e = findName(name)) return e;
    if (loggedUnknown_.find(name) == loggedUnknown_.end()) {
        loggedUnknown_.emplace(name);
        log("Input: unknown axis or button " + quoted(name));
    }
    return nullptr;
}

float InputManager::getAxis(std::string_view name) const {
    const NameEntry* e = lookup(name);
    return e ? e->value : 0.0f;
}

float InputManager::getAxisRaw(std::string_view name) const {
    const NameEntry* e = lookup(name);
    return e ? e->raw : 0.0f;
}

bool InputManager::getButton(std::string_view name) const {
    const NameEntry* e = lookup(name);
    return e && anyHeld(*e, keys_);
}

bool InputManager::getButtonDown(std::string_view name) const {
    const NameEntry* e = lookup(name);
    // Comparing combined states means that switching from one button of a name to another between
    // frames gives neither a down nor an up.
    return e && anyHeld(*e, keys_) && !anyHeld(*e, previousKeys_);
}

bool InputManager::getButtonUp(std::string_view name) const {
    const NameEntry* e = lookup(name);
    return e && !anyHeld(*e, keys_) && anyHeld(*e, previousKeys_);
}

// Reading does not clear the latch, so several callers in one fixed step see the same press.
bool InputManager::getButtonDownForStep(std::string_view name) const {
    const NameEntry* e = lookup(name);
    return e && (e->downThisFrame || e->downBeforeStep);
}

void InputManager::endFixedStep() {
    for (NameEntry& e : names_) e.downThisFrame = e.downBeforeStep = false;
}

void InputManager::consumeKeyDown(Key key) {
    const auto i = static_cast<std::size_t>(key);
    if (i >= kKeyCount) return;
    // Making both sets agree on this key removes its edge: held in both, it gives getKey true and
    // getKeyDown false.
    previousKeys_.set(i, keys_.test(i));
    // The names on that key lose this frame's press too; one kept from an earlier frame stays.
    for (NameEntry& e : names_) {
        for (Key k : e.buttons) {
            if (k != key) continue;
            e.downThisFrame = anyHeld(e, keys_) && !anyHeld(e, previousKeys_);
            break;
        }
    }
}

bool InputManager::getKey(Key key) const { return keyIn(keys_, key); }

bool InputManager::getKeyDown(Key key) const {
    return keyIn(keys_, key) && !keyIn(previousKeys_, key);
}

bool InputManager::getKeyUp(Key key) const {
    return !keyIn(keys_, key) && keyIn(previousKeys_, key);
}

// ---------------------------------------------------------------------------------------------

namespace {

// A cursor over one line. It views the caller's text, as do the fields it returns, so that text
// must outlive both; values are copied out.
struct LineParser {
    std::string_view line;
    std::size_t pos = 0;
    std::string error;

    // Needs pos inside the line, so callers test the bound first.
    bool atSpace() const { return line[pos] == ' ' || line[pos] == '\t'; }

    // Next field=value pair; false at the end of the line (or on an error, which is then set).
    bool next(std::string_view& field, std::string& value) {
        while (pos < line.size() && atSpace()) ++pos;
        // A '#' here ends the line like its real end, with error left empty, which is how the
        // caller tells a comment from a mistake.
        if (pos >= line.size() || line[pos] == '#') return false;
        const std::size_t start = pos;
        while (pos < line.size() && !atSpace() && line[pos] != '=' && line[pos] != '#') ++pos;
        if (pos >= line.size() || line[pos] != '=') {
            // Extends to the next blank so that the message shows the whole word. In name=Mouse X
            // the stray X is reported, hence the hint about quotes.
            std::size_t end = pos;
            while (end < line.size() && !(line[end] == ' ' || line[end] == '\t')) ++end;
            error = "expected field=value, got " + quoted(line.substr(start, end - start)) +
                    " (put values with spaces in double quotes)";
            return false;
        }
        field = line.substr(start, pos - start);
        ++pos;
        value.clear();
        if (pos < line.size() && line[pos] == '"') {
            // There is no escape character: the next double quote closes the value, so a value
            // cannot contain one.
            const std::size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quote after " + std::string(field) + "=";
                return false;
            }
            value = line.substr(pos + 1, close - pos - 1);
            pos = close + 1;
            // Catches run-together pairs such as name="Mouse X"type=mouse.
            if (pos < line.size() && !atSpace() && line[pos] != '#') {
                error = "expected a space after the closing quote of " + std::string(field);
                return false;
            }
        } else {
            const std::size_t vstart = pos;
            while (pos < line.size() && !atSpace() && line[pos] != '#') ++pos;
            // May be empty: positive= yields an empty string, which unbinds that button.
            value = line.substr(vstart, pos - vstart);
        }
        return true;
    }
};

// Writes out only on success, so a rejected number leaves the setting's default in place.
bool parseFloat(const std::string& text, float& out) {
    float v = 0;
    if (!parseNumber(text, v) || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

bool parseBool(const std::string& text, bool& out) {
    if (text == "1" || equalsIgnoreCase(text, "true")) {
        out = true;
    } else if (text == "0" || equalsIgnoreCase(text, "false")) {
        out = false;
    } else {
        return false;
    }
    return true;
}

// Parses one non-blank line into `s`; returns the problem, or "" when the line is good.
std::string parseSettingLine(std::string_view line, AxisSetting& s, bool& empty) {
    // Here empty tells the caller that the line held no pair at all, so no setting is added for
    // it.
    LineParser p;
    p.line = line;
    std::string_view field;
    std::string value;
    bool haveName = false;
    bool axisGiven = false;
    std::vector<std::string> seen;
    empty = true;
    while (p.next(field, value)) {
        empty = false;
        std::string lowered;
        for (char c : field) lowered += lowerAscii(c);
        // Names are compared in lower case, so Snap=1 snap=0 counts as a duplicate instead of the
        // last one winning.
        for (const std::string& f : seen) {
            if (f == lowered) return "field " + quoted(field) + " given twice";
        }
        seen.push_back(lowered);

        // Returns the problem as text, with an empty string for success, like the number and flag
        // helpers below. The name is only checked here; setSettings resolves it to a Key.
        auto button = [&](std::string& target) -> std::string {
            if (!value.empty() && !keyFromName(value)) {
                return "unknown button " + quoted(value) + " for " + std::string(field);
            }
            target = value;
            return {};
        };
        auto number = [&](float& target) -> std::string {
            if (!parseFloat(value, target)) {
                return std::string(field) + " must be a number of at least 0, got " +
                       quoted(value);
            }
            return {};
        };
        auto flag = [&](bool& target) -> std::string {
            if (!parseBool(value, target)) {
                return std::string(field) + " must be 0 or 1, got " + quoted(value);
            }
            return {};
        };

        std::string problem;
        if (lowered == "name") {
            if (value.empty()) return "name must not be empty";
            s.name = value;
            haveName = true;
        } else if (lowered == "type") {
            if (equalsIgnoreCase(value, "key")) {
                s.type = AxisSetting::Type::KeyOrMouseButton;
            } else if (equalsIgnoreCase(value, "mouse")) {
                s.type = AxisSetting::Type::MouseMovement;
            } else if (equalsIgnoreCase(value, "joystick")) {
                s.type = AxisSetting::Type::JoystickAxis;
            } else {
                return "type must be key, mouse or joystick, got " + quoted(value);
            }
        } else if (lowered == "positive") {
            problem = button(s.positiveButton);
        } else if (lowered == "negative") {
            problem = button(s.negativeButton);
        } else if (lowered == "altpositive") {
            problem = button(s.altPositiveButton);
        } else if (lowered == "altnegative") {
            problem = button(s.altNegativeButton);
        } else if (lowered == "gravity") {
            problem = number(s.gravity);
        } else if (lowered == "dead") {
            problem = number(s.dead);
        } else if (lowered == "sensitivity") {
            problem = number(s.sensitivity);
        } else if (lowered == "snap") {
            problem = flag(s.snap);
        } else if (lowered == "invert") {
            problem = flag(s.invert);
        } else if (lowered == "axis") {
            const char* end = value.data() + value.size();
            auto [ptr, ec] = std::from_chars(value.data(), end, s.axis);
            // from_chars stops at the first character it can't use, so 1.5 leaves ptr at the dot
            // and is refused. Negative numbers parse and are left to the range check below.
            if (ec != std::errc{} || ptr != end || value.empty()) {
                return "axis must be a whole number, got " + quoted(value);
            }
            axisGiven = true;
        } else {
            return "unknown field " + quoted(field);
        }
        if (!problem.empty()) return problem;
    }
    // Tested before empty: a line holding only a stray word yields no pair, and would otherwise be
    // skipped as blank.
    if (!p.error.empty()) return p.error;
    if (empty) return {};
    if (!haveName) return "missing name=";
    // The range depends on the type, which may follow axis on the line, so it is checked after all
    // fields are read. For example, axis=5 type=mouse gives axis 5 is out of range 0..2.
    int axisCount = 0;
    if (s.type == AxisSetting::Type::MouseMovement) axisCount = kMouseAxisCount;
    if (s.type == AxisSetting::Type::JoystickAxis) axisCount = int(kJoystickAxisCount);
    if (axisCount > 0 && (s.axis < 0 || s.axis >= axisCount)) {
        return "axis " + std::to_string(s.axis) + " is out of range 0.." +
               std::to_string(axisCount - 1);
    }
    // An explicit axis=0 equals the default and is accepted on key settings.
    if (axisCount == 0 && axisGiven && s.axis != 0) {
        return "axis is only meaningful for type=mouse or type=joystick";
    }
    return {};
}

}  // namespace

std::vector<AxisSetting> parseInputSettings(std::string_view text, std::string& error) {
    error.clear();
    std::vector<AxisSetting> out;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // The inclusive bound handles a last line without a newline. For a text of length 3 with a
    // newline at 1, the starts are 0, 2 and then 4, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Strips the carriage return of Windows line endings, which would otherwise become part of
        // the last value.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        // Built anew for each line, so omitted fields get the defaults and nothing leaks from the
        // line before.
        AxisSetting s;
        bool empty = true;
        const std::string problem = parseSettingLine(line, s, empty);
        if (!problem.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            // Settings already read are discarded too, so a caller never applies half a file.
            return {};
        }
        if (!empty) out.push_back(std::move(s));
        start = end + 1;
    }
    return out;
}

// Several names appear twice on purpose: setSettings merges them, so keyboard and gamepad answer
// under one name.
std::vector<AxisSetting> defaultInputSettings() {
    using Type = AxisSetting::Type;
    std::vector<AxisSetting> out;
    auto keys = [&](std::string name, std::string pos, std::string neg, std::string altPos,
                    std::string altNeg, bool snap) {
        AxisSetting s;
        s.name = std::move(name);
        s.positiveButton = std::move(pos);
        s.negativeButton = std::move(neg);
        s.altPositiveButton = std::move(altPos);
        s.altNegativeButton = std::move(altNeg);
        s.snap = snap;
        out.push_back(std::move(s));
    };
    // Buttons react on the frame they go down: huge rates take the value straight to 1 and back.
    auto button = [&](std::string name, std::string pos, std::string altPos) {
        AxisSetting s;
        s.name = std::move(name);
        s.positiveButton = std::move(pos);
        s.altPositiveButton = std::move(altPos);
        // The step is 1000 times dt, so a frame of at least one millisecond covers the whole
        // distance: 16 ms gives a step of 16 against a distance of 1.
        s.gravity = 1000;
        s.sensitivity = 1000;
        out.push_back(std::move(s));
    };
    auto analog = [&](std::string name, Type type, int axis, float sensitivity, float dead,
                      bool invert) {
        AxisSetting s;
        s.name = std::move(name);
        s.type = type;
        s.axis = axis;
        s.sensitivity = sensitivity;
        s.dead = dead;
        // analogValue does not smooth, so gravity has no effect on these settings.
        s.gravity = 0;
        s.invert = invert;
        out.push_back(std::move(s));
    };

    keys("Horizontal", "d", "a", "right", "left", true);
    keys("Vertical", "w", "s", "up", "down", true);
    button("Fire1", "left ctrl", "mouse 0");
    button("Fire2", "left alt", "mouse 1");
    button("Fire3", "left shift", "mouse 2");
    button("Jump", "space", "");
    // Mouse axes are movement per frame, scaled but not limited to 1: a delta of 25 reads 2.5.
    analog("Mouse X", Type::MouseMovement, 0, 0.1f, 0, false);
    analog("Mouse Y", Type::MouseMovement, 1, 0.1f, 0, false);
    analog("Mouse ScrollWheel", Type::MouseMovement, 2, 0.1f, 0, false);
    // Sticks rest a little off centre, hence the wider dead zone than for keys.
    analog("Horizontal", Type::JoystickAxis, int(GamepadAxis::LeftStickX), 1, 0.19f, false);
    // Pads report the stick pushed up as negative; the game wants up to read +1.
    analog("Vertical", Type::JoystickAxis, int(GamepadAxis::LeftStickY), 1, 0.19f, true);
    // Joystick button 0 also serves Submit below, so one press reports both names as down.
    button("Fire1", "joystick button 0", "");
    button("Fire2", "joystick button 1", "");
    button("Fire3", "joystick button 2", "");
    button("Jump", "joystick button 3", "");
    // In the key table return is the main key and enter the one on the keypad.
    button("Submit", "return", "enter");
    button("Submit", "joystick button 0", "");
    button("Cancel", "escape", "");
    button("Cancel", "joystick button 1", "");
    return out;
}

}  // namespace rh
