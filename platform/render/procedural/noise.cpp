/*
 * Noise is built in layers: a hash turns a lattice corner and seed into a repeatable number, value
 * noise blends the corners around a point, and fractal noise sums octaves of that. No state is
 * kept, so calls can come in any order. Changing a hash constant or the octave seed step changes
 * the content made from existing seeds.
 */
#include "platform/render/procedural/noise.h"

#include <cmath>

namespace rh::procedural {

uint32_t hash(int32_t x, int32_t y, int32_t z, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    // Rotating between coordinates makes their order count, so swapping x and y gives a different
    // hash.
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float hash01(int32_t x, int32_t y, int32_t z, uint32_t seed) {
    // Only the top 24 bits are kept, which a float holds exactly; the largest result is
    // 16777215/16777216, whereas converting all 32 could round up to 1.
    return static_cast<float>(hash(x, y, z, seed) >> 8) * (1.0f / 16777216.0f);
}

namespace {

float fade(float t) { return t * t * (3.0f - 2.0f * t); }

// Floor, not a bare cast: -0.25 must land in cell -1 with fraction 0.75, not in cell 0 with
// fraction -0.25.
int32_t cell(float v) { return static_cast<int32_t>(std::floor(v)); }

}  // namespace

float valueNoise(float x, float y, uint32_t seed) {
    const int32_t ix = cell(x), iy = cell(y);
    const float fx = fade(x - static_cast<float>(ix)), fy = fade(y - static_cast<float>(iy));
    const float a = hash01(ix, iy, 0, seed), b = hash01(ix + 1, iy, 0, seed);
    const float c = hash01(ix, iy + 1, 0, seed), d = hash01(ix + 1, iy + 1, 0, seed);
    return lerpUnclamped(lerpUnclamped(a, b, fx), lerpUnclamped(c, d, fx), fy);
}

float valueNoise(float x, float y, float z, uint32_t seed) {
    const int32_t ix = cell(x), iy = cell(y), iz = cell(z);
    const float fx = fade(x - static_cast<float>(ix)), fy = fade(y - static_cast<float>(iy)),
                fz = fade(z - static_cast<float>(iz));
    float layer[2];
    for (int k = 0; k < 2; ++k) {
        const float a = hash01(ix, iy, iz + k, seed), b = hash01(ix + 1, iy, iz + k, seed);
        const float c = hash01(ix, iy + 1, iz + k, seed), d = hash01(ix + 1, iy + 1, iz + k, seed);
        layer[k] = lerpUnclamped(lerpUnclamped(a, b, fx), lerpUnclamped(c, d, fx), fy);
    }
    return lerpUnclamped(layer[0], layer[1], fz);
}

float fractalNoise(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, weight = 1, total = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        // A seed per octave keeps the layers from lining up at the origin, where every octave
        // samples the same corner.
        sum += valueNoise(x * f, y * f, seed + static_cast<uint32_t>(i) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
        f *= 2;
    }
    // Three octaves weigh 1 + 0.5 + 0.25, so dividing by 1.75 restores the range; zero or fewer
    // octaves give 0.
    return total > 0 ? sum / total : 0;
}

float fractalNoise(Vec3 p, int octaves, uint32_t seed) {
    float sum = 0, weight = 1, total = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(p.x * f, p.y * f, p.z * f, seed + static_cast<uint32_t>(i) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
        f *= 2;
    }
    return total > 0 ? sum / total : 0;
}

}  // namespace rh::procedural
