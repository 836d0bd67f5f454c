/*
 * Translates GLFW key and mouse-button numbers into Key values, holding no state. Contiguous runs
 * such as letters and digits are mapped by their distance from the first code, and the remaining
 * keys one by one in a switch. Codes matched by neither give an empty optional, which the caller
 * has to check before using the value.
 */
#include "platform/backend/desktop/glfw_keys.h"

#include <GLFW/glfw3.h>

namespace rh::desktop {

namespace {
// Unchecked: callers test the GLFW range first, and Key must list each run in the same unbroken
// order. GLFW_KEY_C is 2 past GLFW_KEY_A, so it becomes Key::A plus 2.
Key offset(Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); }
}  // namespace

std::optional<Key> keyFromGlfw(int k) {
    if (k >= GLFW_KEY_A && k <= GLFW_KEY_Z) return offset(Key::A, k - GLFW_KEY_A);
    if (k >= GLFW_KEY_0 && k <= GLFW_KEY_9) return offset(Key::Alpha0, k - GLFW_KEY_0);
    if (k >= GLFW_KEY_KP_0 && k <= GLFW_KEY_KP_9) return offset(Key::Keypad0, k - GLFW_KEY_KP_0);
    if (k >= GLFW_KEY_F1 && k <= GLFW_KEY_F12) return offset(Key::F1, k - GLFW_KEY_F1);
    switch (k) {
        // Keypad operators are kept apart from their main-keyboard twins, so keypad Enter is not
        // Return.
        case GLFW_KEY_KP_ENTER: return Key::KeypadEnter;
        case GLFW_KEY_KP_ADD: return Key::KeypadPlus;
        case GLFW_KEY_KP_SUBTRACT: return Key::KeypadMinus;
        case GLFW_KEY_KP_MULTIPLY: return Key::KeypadMultiply;
        case GLFW_KEY_KP_DIVIDE: return Key::KeypadDivide;
        case GLFW_KEY_KP_DECIMAL: return Key::KeypadPeriod;
        case GLFW_KEY_SPACE: return Key::Space;
        case GLFW_KEY_ENTER: return Key::Return;
        case GLFW_KEY_ESCAPE: return Key::Escape;
        case GLFW_KEY_TAB: return Key::Tab;
        case GLFW_KEY_BACKSPACE: return Key::Backspace;
        case GLFW_KEY_DELETE: return Key::Delete;
        case GLFW_KEY_INSERT: return Key::Insert;
        case GLFW_KEY_HOME: return Key::Home;
        case GLFW_KEY_END: return Key::End;
        case GLFW_KEY_PAGE_UP: return Key::PageUp;
        case GLFW_KEY_PAGE_DOWN: return Key::PageDown;
        case GLFW_KEY_LEFT_SHIFT: return Key::LeftShift;
        case GLFW_KEY_RIGHT_SHIFT: return Key::RightShift;
        case GLFW_KEY_LEFT_CONTROL: return Key::LeftControl;
        case GLFW_KEY_RIGHT_CONTROL: return Key::RightControl;
        case GLFW_KEY_LEFT_ALT: return Key::LeftAlt;
        case GLFW_KEY_RIGHT_ALT: return Key::RightAlt;
        case GLFW_KEY_UP: return Key::Up;
        case GLFW_KEY_DOWN: return Key::Down;
        case GLFW_KEY_LEFT: return Key::Left;
        case GLFW_KEY_RIGHT: return Key::Right;
        case GLFW_KEY_MINUS: return Key::Minus;
        case GLFW_KEY_EQUAL: return Key::Equals;
        case GLFW_KEY_LEFT_BRACKET: return Key::LeftBracket;
        case GLFW_KEY_RIGHT_BRACKET: return Key::RightBracket;
        case GLFW_KEY_SEMICOLON: return Key::Semicolon;
        case GLFW_KEY_APOSTROPHE: return Key::Quote;
        case GLFW_KEY_COMMA: return Key::Comma;
        case GLFW_KEY_PERIOD: return Key::Period;
        case GLFW_KEY_SLASH: return Key::Slash;
        case GLFW_KEY_BACKSLASH: return Key::Backslash;
        case GLFW_KEY_GRAVE_ACCENT: return Key::BackQuote;
        // Also reached by GLFW_KEY_UNKNOWN, which is -1 and so lies below the ranges above.
        default: return std::nullopt;
    }
}

std::optional<Key> mouseButtonFromGlfw(int b) {
    // GLFW's button 1 is Mouse0 here, so the fifth button becomes Mouse0 plus 4; buttons 6 to 8
    // give nothing.
    if (b >= GLFW_MOUSE_BUTTON_1 && b <= GLFW_MOUSE_BUTTON_5) return offset(Key::Mouse0, b - GLFW_MOUSE_BUTTON_1);
    return std::nullopt;
}

}  // namespace rh::desktop
