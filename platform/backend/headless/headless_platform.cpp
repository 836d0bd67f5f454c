/*
 * Runs the engine with the fallback services in place of devices. Both ways of installing register
 * the platform before its services; they differ in ownership, as installServices hands the
 * platform to the engine and install leaves it with the caller.
 */
#include "platform/backend/headless/headless_platform.h"

#include "platform/backend/common/fallback_services.h"
#include "platform/core/data_files.h"
#include "platform/core/engine.h"

namespace rh {

HeadlessPlatform& HeadlessPlatform::installServices(Engine& engine) {
    if (auto* existing = engine.service<HeadlessPlatform>()) return *existing;
    auto platform = std::make_shared<HeadlessPlatform>();
    engine.setService<HeadlessPlatform>(platform);
    platform->installDevices(engine);
    return *platform;
}

void HeadlessPlatform::install(Engine& engine) {
    // Installing the same platform again changes nothing.
    if (engine.service<HeadlessPlatform>() == this) return;
    // Not owned: whoever chose this platform keeps it alive for the engine's life.
    engine.setService<HeadlessPlatform>(std::shared_ptr<HeadlessPlatform>(std::shared_ptr<void>(), this));
    installDevices(engine);
}

void HeadlessPlatform::installDevices(Engine& engine) { FallbackServices::install(engine, settings_); }

void HeadlessPlatform::pollInput(RawInputState&) {}

std::string HeadlessPlatform::assetPath(std::string_view name) const { return searchDataFile(name).path; }

int HeadlessPlatform::run(Engine& engine, FrameCallback afterFrame) {
    int frames = 0;
    // A quit requested beforehand means no frame runs at all; a negative maxFrames sets no limit,
    // like 0.
    while (!engine.quitRequested() && (options_.maxFrames <= 0 || frames < options_.maxFrames)) {
        pollInput(engine.rawInput());
        engine.frame(options_.frameTime);
        ++frames;
        // The frame that the callback stops on has already run in full.
        if (afterFrame && !afterFrame(engine)) break;
    }
    engine.quit();
    return 0;
}

}  // namespace rh
