#include "app/platform_choice.h"

#include "platform/backend/headless/headless_platform.h"

namespace app {

std::string_view platformName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Headless: return "headless";
    }
    return "unknown";
}

std::optional<PlatformKind> platformNamed(std::string_view name) {
    for (PlatformKind kind : {PlatformKind::Headless})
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
    }
    error = "no platform of kind " + std::to_string(static_cast<int>(choice.kind)) + " in this build";
    return nullptr;
}

}  // namespace app
