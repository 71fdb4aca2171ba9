// One seedable generator for all of the game's randomness, so a run with --seed is reproducible.
// Ranges follow the usual game-engine convention: integer ranges exclude the maximum, float
// ranges include it.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  static float Value();
  static std::mt19937_64& Engine();
};

}  // namespace engine
