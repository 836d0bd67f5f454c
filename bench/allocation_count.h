#pragma once
// Heap allocations counted by the benchmark binary's operator new (player_rig_bench.cpp).
#include <atomic>

namespace bench {
extern std::atomic<long> allocations;
// False when another replacement of operator new won, so the count means nothing.
bool allocationsAreCounted();
}  // namespace bench
