#pragma once
// Reachability from the machine's interfaces: reachable while one that is not the loopback is up
// and has an address. Asked every frame by some screens, so the answer is kept for a few seconds.
#include <chrono>
#include <functional>

#include "platform/device/network_service.h"

namespace rh::desktop {

// True when a non-loopback interface is up and running with an IPv4 or a routable IPv6 address.
bool hasNetworkInterface();

class DesktopNetwork : public NetworkService {
public:
    using Clock = std::chrono::steady_clock;
    explicit DesktopNetwork(std::function<bool()> probe = hasNetworkInterface,
                            Clock::duration keep = std::chrono::seconds(3),
                            std::function<Clock::time_point()> now = Clock::now)
        : probe_(std::move(probe)), keep_(keep), now_(std::move(now)) {}

    Reachability reachability() const override;

private:
    std::function<bool()> probe_;
    Clock::duration keep_;
    std::function<Clock::time_point()> now_;
    mutable bool known_ = false;
    mutable bool reachable_ = false;
    mutable Clock::time_point checkedAt_{};
};

}  // namespace rh::desktop
