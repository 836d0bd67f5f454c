#pragma once
// Input manager: named axes and buttons over raw keyboard, mouse and gamepad state. A backend
// (or a test) hands in the raw state once per frame; the game only ever asks by name, so
// rebinding a control is a change of data, never of code.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rh {

// Keys, mouse buttons and gamepad buttons share one enumeration so a binding can name any of
// them in the same field.
enum class Key : uint16_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash,
    BackQuote,
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4,
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
    JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,
    Count  // not a key: the size of the set
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// Names as a player writes them in the bindings file: "w", "1", "space", "left shift",
// "left ctrl", "escape", "up", "f1", "[0]" (keypad), "mouse 0", "joystick button 0".
// Lookup ignores ASCII case; keyName gives the lower-case form and "" for Key::Count.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

// What the backend writes into RawInputState::joystickAxes. Sticks report Y the way gamepads
// do, positive when pushed down, so the bindings decide which way is "up" (via invert). The
// D-pad is reported positive right and up. Triggers rest at 0.
//   0 left stick X (right +)     1 left stick Y (down +)    2 both triggers (right +, left -)
//   3 right stick X (right +)    4 right stick Y (down +)   5 D-pad X (right +)
//   6 D-pad Y (up +)             7 left trigger (0..1)      8 right trigger (0..1)
//   9 spare, for pads with one more analog control
// Gamepad buttons: 0 south (A), 1 east (B), 2 west (X), 3 north (Y), 4 left bumper,
// 5 right bumper, 6 back/select, 7 start, 8 left stick press, 9 right stick press, 10 guide.
enum class GamepadAxis : int {
    LeftStickX, LeftStickY, Triggers, RightStickX, RightStickY, DpadX, DpadY, LeftTrigger,
    RightTrigger, Spare, Count
};
inline constexpr std::size_t kJoystickAxisCount = static_cast<std::size_t>(GamepadAxis::Count);

struct InputVec2 {
    float x = 0;
    float y = 0;
};

// A finger on the screen. Positions are framebuffer pixels with the origin at the bottom-left
// and y up, the same space the interface is drawn in.
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
    int32_t id = 0;  // stable while the finger stays down
    TouchPhase phase = TouchPhase::Began;
    InputVec2 position;
};

inline constexpr std::size_t kMaxTouches = 10;

// Device state for one frame. Plain data: the backend fills it from its events, tests write it.
struct RawInputState {
    // The mouse pointer (or pen) in the touch space above; pointerPresent is false where there is
    // no pointer (a phone). The mouse acts as one finger through Mouse0 in `keys`.
    InputVec2 pointerPosition;
    bool pointerPresent = false;
    // Fingers down or lifted this frame; touches beyond kMaxTouches are ignored.
    std::array<TouchPoint, kMaxTouches> touches{};
    int touchCount = 0;

    std::bitset<kKeyCount> keys;                 // held this frame (keys, mouse and pad buttons)
    InputVec2 mouseDelta;                        // pointer movement this frame, y positive up
    float mouseWheel = 0;                        // wheel movement this frame, positive away
    std::array<float, kJoystickAxisCount> joystickAxes{};

    void setKey(Key key, bool held);
    bool key(Key key) const;
    void setAxis(GamepadAxis axis, float value);
};

struct AxisSetting {
    enum class Type { KeyOrMouseButton, MouseMovement, JoystickAxis };

    std::string name;
    std::string positiveButton, negativeButton, altPositiveButton, altNegativeButton;
    float gravity = 3;       // key axes: units per second back to rest
    float dead = 0.001f;     // mouse and joystick: raw magnitudes below this read 0
    float sensitivity = 3;   // key axes: units per second toward the target; else a multiplier
    bool snap = false;       // key axes: pressing the opposite direction restarts from 0
    bool invert = false;
    Type type = Type::KeyOrMouseButton;
    int axis = 0;            // mouse: 0 X, 1 Y, 2 wheel; joystick: a GamepadAxis index
};

class InputManager {
public:
    using Logger = std::function<void(std::string_view)>;

    // Builds every lookup the frame needs, so beginFrame and the queries never allocate.
    // Unknown button names and out-of-range axes are logged once here and then read as nothing.
    void setSettings(std::vector<AxisSetting> settings);
    void setLogger(Logger logger) { logger_ = std::move(logger); }

    void beginFrame(const RawInputState& raw, float unscaledDeltaTime);

    // Scripted input for scenarios, the autoplay bot and replays: a named button held down, or a
    // named axis pinned to a value, on top of the devices from the next beginFrame on. Returns
    // false (and changes nothing) for an unknown name or a button name without a button.
    bool setScriptedButton(std::string_view name, bool held);
    bool setScriptedAxis(std::string_view name, float value);
    void clearScriptedAxis(std::string_view name);
    void clearScripted();

    // When several settings share a name, the one with the largest magnitude answers.
    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const;
    // A name's button is held while any positive button of any setting with that name is held;
    // down and up are the edges of that combined state against the previous frame.
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    // A press as the fixed steps see it: true in the first fixed step after the name's button
    // went down, and in no other. A frame can run no fixed step (above 50 frames a second most
    // do) or several; a step-driven control reading getButtonDown would miss the press in the
    // first case and act twice in the second. The engine ends each fixed step with
    // endFixedStep(); presses held over from frames without a step are kept until then.
    bool getButtonDownForStep(std::string_view name) const;
    void endFixedStep();
    // Forgets every press no fixed step has read yet: controls that are switched off (behind a
    // dialog, or while the game is frozen and runs no step) must not act on them later.
    void dropStepPresses() { endFixedStep(); }
    bool getKey(Key key) const;
    bool getKeyDown(Key key) const;
    bool getKeyUp(Key key) const;
    // The device back button arrives as Escape.
    bool backPressed() const { return getKeyDown(Key::Escape); }
    // Takes this frame's press of the key away from everyone who asks later in the frame (an
    // overlay that has answered the back key): the key reads as held, not as just pressed.
    void consumeKeyDown(Key key);
    bool hasAxis(std::string_view name) const { return findName(name) != nullptr; }

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };

    struct Binding {
        AxisSetting setting;
        // Resolved once in setSettings; Key::Count marks an empty or unknown button.
        Key positive = Key::Count, negative = Key::Count;
        Key altPositive = Key::Count, altNegative = Key::Count;
        bool usable = true;  // false when its mouse or joystick axis index is out of range
        float value = 0;     // smoothed; carried from frame to frame for key axes
        float raw = 0;
    };

    struct NameEntry {
        std::string name;
        std::vector<std::size_t> bindings;
        std::vector<Key> buttons;  // every positive button across the name's settings
        float value = 0;
        float raw = 0;
        bool nonFiniteLogged = false;
        // Went down this frame, or in an earlier frame no fixed step has followed yet.
        bool downThisFrame = false;
        bool downBeforeStep = false;
        bool scriptedHeld = false;
        bool scriptedAxis = false;
        float scriptedValue = 0;
    };

    const NameEntry* findName(std::string_view name) const;
    // Looks the name up, logging the first miss of each unknown name.
    const NameEntry* lookup(std::string_view name) const;
    bool anyHeld(const NameEntry& entry, const std::bitset<kKeyCount>& keys) const;
    bool keyIn(const std::bitset<kKeyCount>& keys, Key key) const;
    float analogValue(const Binding& binding, const RawInputState& raw, NameEntry& entry);
    void log(std::string_view line) const;

    std::vector<Binding> bindings_;
    std::vector<NameEntry> names_;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> index_;
    // Components ask by the same literal every step: a slot picked by the text's address
    // remembers the entry, and a hit is confirmed by comparing the text, so a reused buffer
    // holding another name can never answer for it.
    struct RecentName {
        const char* text = nullptr;
        std::size_t entry = 0;
    };
    static constexpr std::size_t kRecentNames = 64;
    mutable std::array<RecentName, kRecentNames> recent_{};
    mutable std::unordered_set<std::string, StringHash, std::equal_to<>> loggedUnknown_;
    std::bitset<kKeyCount> keys_;
    std::bitset<kKeyCount> previousKeys_;
    bool badDeltaLogged_ = false;
    Logger logger_;
};

// Bindings file: one setting per line as field=value pairs, '#' starts a comment, values with
// spaces in double quotes:
//   name=Horizontal type=key positive=d negative=a altPositive=right altNegative=left snap=1
//   name="Mouse X" type=mouse axis=0 sensitivity=0.1 gravity=0 dead=0
// type is key, mouse or joystick (default key); omitted fields keep AxisSetting's defaults.
// On the first bad line the result is empty and error reads "line N: ...", so the caller can
// log it and fall back to defaultInputSettings(); on success error is cleared.
std::vector<AxisSetting> parseInputSettings(std::string_view text, std::string& error);

// The conventional set every game starts from; a game adds its own names as more settings.
std::vector<AxisSetting> defaultInputSettings();

}  // namespace rh
