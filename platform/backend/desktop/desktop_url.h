#pragma once
// Opens web and mail addresses with the desktop's own handler (xdg-open), started directly with
// the address as one argument: no shell ever sees it. Anything but http, https and mailto is
// refused with one log line, so a bad address in data can neither run a command nor open a
// local file.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/url_service.h"

namespace rh {

class Engine;

namespace desktop {

// Starts a program found on PATH with these arguments and does not wait for it; false with the
// reason in `error` when it could not start.
using SpawnFunction = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

bool spawnDetached(const std::vector<std::string>& argv, std::string& error);

// The command line that opens `url`, or nothing when the address is not one we open.
std::optional<std::vector<std::string>> openUrlArguments(const std::string& url);

class DesktopUrl : public UrlService {
public:
    explicit DesktopUrl(Engine& engine, SpawnFunction spawn = spawnDetached)
        : engine_(engine), spawn_(std::move(spawn)) {}
    void openUrl(const std::string& url) override;

private:
    Engine& engine_;
    SpawnFunction spawn_;
};

}  // namespace desktop
}  // namespace rh
