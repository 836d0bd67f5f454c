#pragma once
// The headless backend: the fallback device services alone (each call recorded in the platform
// trace, each answer from FallbackSettings), for tests, benchmarks, scenarios and the autoplay
// demo. As a Platform it runs fixed-length frames as fast as the machine allows; input is whatever
// the script or the bot wrote into the raw input state.
#include <memory>
#include <string>

#include "platform/backend/common/fallback_settings.h"
#include "platform/device/platform.h"

namespace rh {

class Engine;

struct HeadlessOptions {
    double frameTime = 1.0 / 60.0;  // seconds each frame of run() advances
    int maxFrames = 0;              // run() stops after this many frames; 0 runs until quit
    std::string dataFolder;         // empty runs without saving
};

class HeadlessPlatform : public Platform {
public:
    // Registers the fallback device services on the engine and returns the platform, which the
    // engine keeps alive. A second call returns the same platform.
    static HeadlessPlatform& installServices(Engine& engine);

    explicit HeadlessPlatform(std::shared_ptr<FallbackSettings> settings, HeadlessOptions options = {})
        : settings_(std::move(settings)), options_(std::move(options)) {}
    explicit HeadlessPlatform(HeadlessOptions options = {})
        : HeadlessPlatform(std::make_shared<FallbackSettings>(), std::move(options)) {}

    FallbackSettings& settings() { return *settings_; }
    const FallbackSettings& settings() const { return *settings_; }

    // Platform. install() registers this platform's services (and the platform itself, not
    // owned, so settings() is reachable from the engine); the platform must outlive the engine.
    std::string_view name() const override { return "headless"; }
    void install(Engine& engine) override;
    // No devices: the raw input state keeps what scripts and the bot wrote into it.
    void pollInput(RawInputState& raw) override;
    // The data file of that name, found as searchDataFile (platform/core/data_files.h) finds it.
    std::string assetPath(std::string_view name) const override;
    std::string dataFolder() const override { return options_.dataFolder; }
    // Frames of options().frameTime until the game quits, maxFrames ran or the callback says
    // stop; then quits the engine. Returns 0.
    int run(Engine& engine, FrameCallback afterFrame = {}) override;

    const HeadlessOptions& options() const { return options_; }

private:
    void installDevices(Engine& engine);

    // Shared with the services, so it lives as long as any of them, whatever order the engine
    // drops its services in.
    std::shared_ptr<FallbackSettings> settings_;
    HeadlessOptions options_;
};

}  // namespace rh
