#pragma once
// One frame of a GLFW gamepad (GLFW's mappings already applied) written into the raw input state
// in the layout platform/core/input.h documents. Several pads merge: a button is held when it
// is held on any pad, an axis takes the largest deflection.
#include <GLFW/glfw3.h>

#include "platform/core/input.h"

namespace rh::desktop {

void addGamepad(const GLFWgamepadstate& pad, RawInputState& raw);

}  // namespace rh::desktop
