#include "platform/core/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace rh {

namespace fs = std::filesystem;

namespace {

// An absolute path from the environment, or nothing.
const char* absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::string resolveDataFolder(const std::string& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    if (const char* xdg = absoluteEnv("XDG_DATA_HOME")) {
        return (fs::path(xdg) / "reefhunt").lexically_normal().string();
    }
    if (const char* home = absoluteEnv("HOME")) {
        return (fs::path(home) / ".local" / "share" / "reefhunt").lexically_normal().string();
    }
    return {};
}

bool ensureDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    const fs::path target = fs::path(path).lexically_normal();

    // Walk up to the first folder that exists, then create the rest top-down so that each new
    // folder can be made private before anything is put in it.
    std::vector<fs::path> missing;
    for (fs::path p = target; !p.empty(); p = p.parent_path()) {
        if (fs::exists(fs::symlink_status(p, ec))) break;
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (fs::create_directory(*it, ec)) {
            fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, ec);
        }
    }
    return fs::is_directory(target, ec);
}

}  // namespace rh
