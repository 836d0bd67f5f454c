/*
 * Tells whether the machine has a usable network interface and caches the answer. It looks only at
 * interface flags and addresses, so a positive answer does not mean that the internet can be
 * reached.
 */
#include "platform/backend/desktop/desktop_network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace rh::desktop {

bool hasNetworkInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is checked before
        // its family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
        if (i->ifa_addr->sa_family == AF_INET) {
            found = true;
        } else if (i->ifa_addr->sa_family == AF_INET6) {
            // A link-local address alone comes up on any cable or access point, without a route.
            const auto* a6 = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            found = !IN6_IS_ADDR_LINKLOCAL(&a6->sin6_addr);
        }
    }
    freeifaddrs(list);
    return found;
}

NetworkService::Reachability DesktopNetwork::reachability() const {
    auto now = now_();
    // The first call probes; later ones reuse the answer until keep_ has passed.
    if (!known_ || now - checkedAt_ >= keep_) {
        reachable_ = probe_();
        checkedAt_ = now;
        known_ = true;
    }
    return reachable_ ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

}  // namespace rh::desktop
