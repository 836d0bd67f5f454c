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

// The data folder itself: created as above, and tightened to 0700 when it already exists with a
// looser mode (the player's store and log are inside). True when it is a usable directory.
bool ensureDataFolder(const std::string& path);

// Opens (creating when missing) a file in the data folder that only the player may read: mode
// 0600 from the moment it exists, whatever the umask, and an older file left open to others is
// tightened before anything is written. A symbolic link or anything but a regular file in its
// place is refused. `flags` are open(2) access flags (O_WRONLY | O_APPEND, O_WRONLY | O_EXCL...).
// Returns the descriptor, or -1 with errno set.
int openPrivateFile(const std::string& path, int flags);

}  // namespace rh
