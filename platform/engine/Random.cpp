/*
 * Wraps a 64-bit Mersenne Twister and keeps two program-wide states: the shared generator, and an
 * optional seed sequence that replaces the clock once set.
 */
#include "platform/engine/Random.h"

#include <chrono>
#include <optional>

namespace {
std::optional<std::mt19937_64>& FixedSeeds() {
    static std::optional<std::mt19937_64> seeds;
    return seeds;
}
}  // namespace

void Random::FixTimeSeeds(uint64_t seed) { FixedSeeds().emplace(seed); }

Random Random::TimeSeeded() {
    // Each call consumes one number of the sequence, so a run repeats only if its generators are
    // created in the same order.
    if (auto& fixed = FixedSeeds()) return Random((*fixed)());
    return Random(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

static Random& SharedStorage() {
    static Random shared(0x7a11u);
    return shared;
}

Random& Random::current() { return SharedStorage(); }
void Random::SeedShared(uint64_t seed) { SharedStorage() = Random(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(gen_);
}

float Random::value() { return Range(0.0f, 1.0f); }
