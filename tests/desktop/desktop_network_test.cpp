/*
 * Feeds the reachability cache a fake clock and a probe that counts its calls, so the ageing of an
 * answer is checked without real waiting.
 */
#include <gtest/gtest.h>

#include "platform/backend/desktop/desktop_network.h"

namespace {

using rh::NetworkService;
using rh::desktop::DesktopNetwork;

TEST(DesktopNetwork, ChecksTheInterfacesAgainOnlyAfterTheAnswerHasAged) {
    int probes = 0;
    bool up = true;
    DesktopNetwork::Clock::time_point now{};
    DesktopNetwork network([&] { return ++probes, up; }, std::chrono::seconds(3), [&] { return now; });

    EXPECT_EQ(network.reachability(), NetworkService::Reachability::ViaLocalAreaNetwork);
    up = false;
    now += std::chrono::milliseconds(2900);
    EXPECT_EQ(network.reachability(), NetworkService::Reachability::ViaLocalAreaNetwork);
    EXPECT_EQ(probes, 1);
    // At 2900 ms the 3 s answer still stood; these 100 ms bring its age to exactly 3000 ms, which
    // already counts as aged.
    now += std::chrono::milliseconds(100);
    EXPECT_EQ(network.reachability(), NetworkService::Reachability::NotReachable);
    EXPECT_EQ(probes, 2);
}

}  // namespace
