/*
 * Checks an address, builds the xdg-open command for it and starts that through spawn_. openUrl
 * writes the trace before any check, so empty and refused addresses are traced too. Failures end
 * as a log line; the caller is not told.
 */
#include "platform/backend/desktop/desktop_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "platform/backend/common/url_scheme.h"
#include "platform/core/engine.h"

extern char** environ;

namespace rh::desktop {
std::optional<std::vector<std::string>> openUrlArguments(const std::string& url) {
    if (!isOpenableUrl(url)) return std::nullopt;
    return std::vector<std::string>{"xdg-open", url};
}

bool spawnDetached(const std::vector<std::string>& argv, std::string& error) {
    std::vector<char*> args;
    // These pointers borrow argv's strings, which stay alive until the spawn call returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The null pointer marks the end of the argument list for posix_spawnp.
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so the reason comes from rc and not from
    // errno.
    if (rc != 0) {
        error = std::strerror(rc);
        return false;
    }
    // The opener hands the address on and exits; reap it so it does not linger as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

void DesktopUrl::openUrl(const std::string& url) {
    engine_.trace().write(formatTraceCall("url.open", {url}));
    if (url.empty()) {
        engine_.log().write("url.open: empty address, nothing opened");
        return;
    }
    auto argv = openUrlArguments(url);
    if (!argv) {
        engine_.log().write("url.open: refused " + url + " (only http, https and mailto addresses open)");
        return;
    }
    std::string error;
    if (!spawn_(*argv, error)) engine_.log().write("url.open: " + (*argv)[0] + " did not start (" + error + ")");
}

}  // namespace rh::desktop
