#pragma once
// Seeded value noise for procedural content: the same seed and point give the same value on every
// machine and every run, because it is integer hashing and float lerps only (no library random).
#include <cstdint>

#include "platform/core/math.h"

namespace rh::procedural {

// A well-mixed 32-bit hash of integer lattice coordinates and a seed.
uint32_t hash(int32_t x, int32_t y, int32_t z, uint32_t seed);
// The hash as a float in [0, 1).
float hash01(int32_t x, int32_t y, int32_t z, uint32_t seed);

// Smooth value noise in [0, 1], one lattice cell per unit.
float valueNoise(float x, float y, uint32_t seed);
float valueNoise(float x, float y, float z, uint32_t seed);

// Octaves of value noise, each twice the frequency and half the weight of the one before;
// still in [0, 1].
float fractalNoise(float x, float y, int octaves, uint32_t seed);
float fractalNoise(Vec3 p, int octaves, uint32_t seed);

}  // namespace rh::procedural
