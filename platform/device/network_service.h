#pragma once
// What kind of network the device can reach right now. Only a hint: a reachable network does
// not promise that a request will succeed.
namespace rh {

class NetworkService {
public:
    enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

    virtual ~NetworkService() = default;
    virtual Reachability reachability() const = 0;
};

}  // namespace rh
