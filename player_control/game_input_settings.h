#pragma once
// The game's control bindings: every named axis and button the player rig asks the input
// manager for. The shipped copy lives in data/input_settings.txt so players can rebind.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

// Every input name InputControl reads; the bindings must define them all.
const std::vector<std::string_view>& gameInputNames();

// The engine's conventional set plus the game's names, for when the file is missing or bad.
std::vector<rh::AxisSetting> builtInGameInputSettings();

// Reads the bindings file into the engine's input manager. A missing or unreadable file is
// logged in one line and the built-in bindings are used; so is a file that leaves out a name the
// game reads. Returns whether the file was used.
bool loadGameInputSettings(rh::Engine& engine, const std::string& path);
