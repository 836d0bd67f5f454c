#pragma once
// The device services every target starts from: each call writes its platform-trace line, and
// every query answers from FallbackSettings. The headless target runs on these alone; a windowed
// target installs them first and then replaces the services it has real versions of, so a
// service it lacks (or leaves out on purpose, as a scripted window leaves out the network) is
// still there and still traced.
#include <memory>

#include "platform/backend/common/fallback_settings.h"

namespace rh {

class Engine;

class FallbackServices {
public:
    // Registers every fallback service on the engine, answering from `settings`, and this object
    // as the engine's FallbackServices (whoever scripts the answers finds it there). Installing
    // again replaces the services and the settings.
    static FallbackServices& install(Engine& engine,
                                     std::shared_ptr<FallbackSettings> settings = std::make_shared<FallbackSettings>());
    // nullptr when none were installed.
    static FallbackServices* find(Engine& engine);

    explicit FallbackServices(std::shared_ptr<FallbackSettings> settings) : settings_(std::move(settings)) {}

    FallbackSettings& settings() { return *settings_; }
    const FallbackSettings& settings() const { return *settings_; }

private:
    // Shared with the services, so it lives as long as any of them, whatever order the engine
    // drops its services in.
    std::shared_ptr<FallbackSettings> settings_;
};

}  // namespace rh
