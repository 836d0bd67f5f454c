/*
 * Turns a platform kind into its name and back, and builds the platform for a chosen kind. The
 * names live in one switch, and RH_HAS_WEB decides whether the web kind can be found by name or
 * built.
 */
#include "app/platform_choice.h"

#include "platform/backend/headless/headless_platform.h"
#ifdef RH_HAS_WEB
#include "platform/backend/web/web_platform.h"
#endif

namespace app {

std::string_view platformName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Headless: return "headless";
        case PlatformKind::Web: return "web";
    }
    return "unknown";
}

// Compares against platformName, so a name is spelled in one place for both directions.
std::optional<PlatformKind> platformNamed(std::string_view name) {
#ifdef RH_HAS_WEB
    for (PlatformKind kind : {PlatformKind::Headless, PlatformKind::Web})
#else
    for (PlatformKind kind : {PlatformKind::Headless})
#endif
        if (platformName(kind) == name) return kind;
    return std::nullopt;
}

std::unique_ptr<rh::Platform> makePlatform(const PlatformChoice& choice, std::string& error) {
    switch (choice.kind) {
        case PlatformKind::Headless: {
            rh::HeadlessOptions options;
            options.frameTime = choice.frameTime;
            options.maxFrames = choice.maxFrames;
            options.dataFolder = choice.dataFolder;
            return std::make_unique<rh::HeadlessPlatform>(options);
        }
        case PlatformKind::Web:
#ifdef RH_HAS_WEB
            return rh::WebPlatform::open(error);
#else
            // Leaves the switch for the shared error below, which names the kind by number: 1 for
            // Web.
            break;
#endif
    }
    error = "no platform of kind " + std::to_string(static_cast<int>(choice.kind)) + " in this build";
    return nullptr;
}

}  // namespace app
