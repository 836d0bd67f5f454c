/*
 * Reports reachability from the shared settings, read on each call, so a flipped networkReachable
 * shows at the next query. The settings pointer must not be null.
 */
#pragma once
#include <memory>

#include "platform/backend/common/fallback_settings.h"
#include "platform/device/network_service.h"

namespace rh {

class FallbackNetwork : public NetworkService {
public:
    explicit FallbackNetwork(std::shared_ptr<const FallbackSettings> settings)
        : settings_(std::move(settings)) {}
    Reachability reachability() const override {
        return settings_->networkReachable ? Reachability::ViaLocalAreaNetwork
                                           : Reachability::NotReachable;
    }

private:
    std::shared_ptr<const FallbackSettings> settings_;
};

}  // namespace rh
