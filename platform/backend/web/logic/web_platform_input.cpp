/*
 * Translates DOM key codes and mouse buttons into the game's keys and gathers mouse state between
 * frames. Keys and buttons share one path into two bit sets, one for what is down now and one for
 * what went down since the last fill. Positions overwrite each other while movement and wheel add
 * up. The fill writes all of it out and resets what belongs to a single frame, so it should run
 * once per frame.
 */
#include "platform/backend/web/logic/web_platform_input.h"

#include <array>
#include <utility>

namespace rh::web {

namespace {

// Relies on the letters, digits, keypad digits and F1 to F12 each being consecutive values in Key.
Key offset(Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); }

// A prefix followed by one character from `first` to `last` ("KeyA", "Digit7", "Numpad3").
std::optional<int> suffixIndex(std::string_view code, std::string_view prefix, char first, char last) {
    // The exact length check keeps longer codes out: "NumpadEnter" fails here and is found in the
    // name table instead.
    if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) return std::nullopt;
    const char c = code.back();
    if (c < first || c > last) return std::nullopt;
    // For "KeyC" this is 'C' - 'A' = 2, which the caller adds to Key::A.
    return c - first;
}

}  // namespace

std::optional<Key> keyFromCode(std::string_view code) {
    if (auto i = suffixIndex(code, "Key", 'A', 'Z')) return offset(Key::A, *i);
    if (auto i = suffixIndex(code, "Digit", '0', '9')) return offset(Key::Alpha0, *i);
    if (auto i = suffixIndex(code, "Numpad", '0', '9')) return offset(Key::Keypad0, *i);
    // Two or three characters starting with F can only be a function key here, so a number outside
    // 1 to 12, such as F13, gives no key without a look at the table.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int n = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return offset(Key::F1, n - 1);
        return std::nullopt;
    }
    // The array size must match the number of entries: a spare slot would hold an empty name and
    // match an empty code.
    static constexpr std::array<std::pair<std::string_view, Key>, 39> kNamed{{
        {"NumpadEnter", Key::KeypadEnter}, {"NumpadAdd", Key::KeypadPlus},
        {"NumpadSubtract", Key::KeypadMinus}, {"NumpadMultiply", Key::KeypadMultiply},
        {"NumpadDivide", Key::KeypadDivide}, {"NumpadDecimal", Key::KeypadPeriod},
        {"Space", Key::Space}, {"Enter", Key::Return}, {"Escape", Key::Escape}, {"Tab", Key::Tab},
        {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Insert", Key::Insert},
        {"Home", Key::Home}, {"End", Key::End}, {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown},
        {"ShiftLeft", Key::LeftShift}, {"ShiftRight", Key::RightShift},
        {"ControlLeft", Key::LeftControl}, {"ControlRight", Key::RightControl},
        {"AltLeft", Key::LeftAlt}, {"AltRight", Key::RightAlt},
        {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down}, {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
        {"Minus", Key::Minus}, {"Equal", Key::Equals}, {"BracketLeft", Key::LeftBracket},
        {"BracketRight", Key::RightBracket}, {"Semicolon", Key::Semicolon}, {"Quote", Key::Quote},
        {"Comma", Key::Comma}, {"Period", Key::Period}, {"Slash", Key::Slash},
        {"Backslash", Key::Backslash}, {"Backquote", Key::BackQuote},
        // Some browsers still send the old name for the right Alt (AltGr) key.
        {"AltGraph", Key::RightAlt},
    }};
    for (const auto& [name, key] : kNamed)
        if (name == code) return key;
    return std::nullopt;
}

std::optional<Key> keyFromMouseButton(int domButton) {
    switch (domButton) {
        case 0: return Key::Mouse0;
        case 1: return Key::Mouse2;
        case 2: return Key::Mouse1;
        case 3: return Key::Mouse3;
        case 4: return Key::Mouse4;
        default: return std::nullopt;
    }
}

// The result depends on the code alone, so press and release of the same key give the same answer.
bool WebPlatformInput::onKey(std::string_view code, bool down) {
    const std::optional<Key> key = keyFromCode(code);
    onButton(key, down);
    return key.has_value();
}

void WebPlatformInput::onMouseButton(int domButton, bool down) { onButton(keyFromMouseButton(domButton), down); }

// A press sets both bits and a release clears only `held_`, which leaves `tapped_` to carry a
// short press to the next fill.
void WebPlatformInput::onButton(std::optional<Key> key, bool down) {
    if (!key) return;
    const auto bit = static_cast<std::size_t>(*key);
    if (down) {
        held_.set(bit);
        tapped_.set(bit);
    } else {
        held_.reset(bit);
    }
}

void WebPlatformInput::onMouseMove(double cssX, double cssY, double movementX, double movementY) {
    x_ = cssX;
    y_ = cssY;
    // Several moves can arrive in one frame, so movement is summed; `fill` starts the sum again.
    dx_ += static_cast<float>(movementX);
    dy_ -= static_cast<float>(movementY);  // the page's y grows downward; ours grows up
}

// `tapped_` is left alone, so a key pressed since the last fill still reads as held for one frame.
void WebPlatformInput::releaseAll() { held_.reset(); }

void WebPlatformInput::setSizes(double cssWidth, double cssHeight, int bufferWidth, int bufferHeight) {
    scale_.setSizes(cssWidth, cssHeight, bufferWidth, bufferHeight);
}

void WebPlatformInput::setCaptured(bool captured) {
    // Repeating the current state returns early, which keeps the movement already gathered in this
    // frame.
    if (captured == captured_) return;
    captured_ = captured;
    // Movement gathered before the lock changed is not the player's looking.
    dx_ = dy_ = 0;
}

// Replaces the keys and zeroes the touch count, so whatever adds its own keys or touches to the
// same state must run after this.
void WebPlatformInput::fill(RawInputState& raw) {
    // Down and up between two frames leaves held 0 and tapped 1: the key reads as down now and as
    // up in the next frame.
    raw.keys = held_ | tapped_;
    tapped_.reset();
    raw.joystickAxes.fill(0);
    raw.touchCount = 0;
    raw.pointerPresent = inside_ && !captured_;
    raw.pointerPosition = scale_.toFramebuffer(x_, y_);
    raw.mouseDelta = captured_ ? InputVec2{dx_, dy_} : InputVec2{0, 0};
    // Reset even when the pointer is free and the movement was not reported, so it cannot pile up.
    dx_ = dy_ = 0;
    raw.mouseWheel = wheel_;
    wheel_ = 0;
}

}  // namespace rh::web
