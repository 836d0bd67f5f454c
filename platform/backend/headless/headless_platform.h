#pragma once
// The headless backend: device services that record each call in the platform trace and answer
// from HeadlessSettings, for tests, benchmarks, scenarios and the autoplay demo.
#include <memory>

#include "platform/backend/headless/headless_settings.h"

namespace rh {

class Engine;

class HeadlessPlatform {
public:
    // Registers every headless device service on the engine (and the physics world) and returns
    // the platform, which the engine keeps alive. A second call returns the same platform.
    static HeadlessPlatform& install(Engine& engine);

    HeadlessSettings& settings() { return *settings_; }
    const HeadlessSettings& settings() const { return *settings_; }

    explicit HeadlessPlatform(std::shared_ptr<HeadlessSettings> settings)
        : settings_(std::move(settings)) {}

private:
    // Shared with the services, so it lives as long as any of them, whatever order the engine
    // drops its services in.
    std::shared_ptr<HeadlessSettings> settings_;
};

}  // namespace rh
