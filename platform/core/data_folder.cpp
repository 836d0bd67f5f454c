#include "platform/core/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool ensureDataFolder(const std::string& path) {
    if (!ensureDirectory(path)) return false;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    // Only our own folder: someone else's shared folder is theirs to set.
    if ((st.st_mode & 07777) != 0700 && st.st_uid == ::geteuid()) ::chmod(path.c_str(), 0700);
    return true;
}

int openPrivateFile(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0) return -1;
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        error = EINVAL;
    } else if ((st.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    // Non-blocking only so that a FIFO planted in the file's place cannot hang the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace rh
