#include "engine/core/Random.h"

namespace engine {
namespace {
struct State {
  uint64_t seed = 5489u;
  std::mt19937_64 engine{5489u};
};
State& S() {
  static State state;
  return state;
}
}  // namespace

void Random::Seed(uint64_t seed) {
  S().seed = seed;
  S().engine.seed(seed);
}

uint64_t Random::CurrentSeed() {
  return S().seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Rejection sampling keeps the result identical on every standard library.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t r;
  do {
    r = S().engine();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  // 24 random bits over [0, 2^24 - 1] so both ends can come out.
  return static_cast<float>(S().engine() >> 40) / static_cast<float>((1u << 24) - 1);
}

std::mt19937_64& Random::Engine() {
  return S().engine;
}

}  // namespace engine
