#pragma once
// Which platform the game runs on, chosen by value: app/ names a kind, makePlatform builds it.
// Nothing else in app/ includes a backend header for it. A new target adds its kind here and
// one case in makePlatform (platform_choice.cpp), behind the build flag that says its backend
// is compiled in.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/platform.h"

namespace app {

// Web is there only in the browser build (RH_HAS_WEB).
enum class PlatformKind { Headless, Web };

struct PlatformChoice {
    PlatformKind kind = PlatformKind::Headless;
    std::string dataFolder;  // resolved already; empty runs without saving
    // Headless: the seconds each frame advances and how many frames run() runs (0: until quit).
    double frameTime = 1.0 / 60.0;
    int maxFrames = 0;
};

std::string_view platformName(PlatformKind kind);
// The kind by its name ("headless"), or nothing for a name this build does not know.
std::optional<PlatformKind> platformNamed(std::string_view name);

// The platform, not yet installed on an engine; nullptr with the reason in `error` when this
// build or this machine cannot give it.
std::unique_ptr<rh::Platform> makePlatform(const PlatformChoice& choice, std::string& error);

}  // namespace app
