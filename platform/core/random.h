#pragma once
// The engine's random generator: seedable, so scenarios and replays repeat exactly.
#include <cstdint>

namespace rh {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { setSeed(seed); }
    void setSeed(uint64_t seed) {
        // splitmix64 spreads any seed, including 0, over the whole state.
        state_ = seed + 0x9E3779B97F4A7C15ull;
        state_ = (state_ ^ (state_ >> 30)) * 0xBF58476D1CE4E5B9ull;
        state_ = (state_ ^ (state_ >> 27)) * 0x94D049BB133111EBull;
        state_ ^= state_ >> 31;
        if (state_ == 0) state_ = 1;
    }
    uint64_t next() {
        // xorshift64*
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(minInclusive + static_cast<int64_t>(next() % span));
    }
    // Float in [0, 1].
    float value() { return static_cast<float>((next() >> 40) * (1.0 / 16777215.0)); }
    // Float in [min, max].
    float range(float min, float max) { return min + (max - min) * value(); }

private:
    uint64_t state_ = 1;
};

}  // namespace rh
