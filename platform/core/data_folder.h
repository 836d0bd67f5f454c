#pragma once
// Where the game keeps its store and log on a desktop.
#include <string>

namespace rh {

// The folder given on the command line wins; otherwise the XDG data home (ignored unless it is
// an absolute path, as the XDG rules require), otherwise ~/.local/share. Returns an empty string
// when neither XDG_DATA_HOME nor HOME is usable, so the caller can run without saving.
std::string resolveDataFolder(const std::string& overrideDir);

// Creates the folder and any missing parents. Folders created here are private to the player
// (0700); folders that already exist keep their permissions. True when the path is a directory
// afterwards.
bool ensureDirectory(const std::string& path);

}  // namespace rh
