#pragma once
// GLFW's key and mouse-button codes in the engine's Key enumeration. Keys the game has no name
// for (media keys, F13 and up, the menu key) read as nothing.
#include <optional>

#include "platform/core/input.h"

namespace rh::desktop {

std::optional<Key> keyFromGlfw(int glfwKey);
std::optional<Key> mouseButtonFromGlfw(int glfwButton);

}  // namespace rh::desktop
