#pragma once
// One seedable pseudo-random generator type. Game code that draws from "the" random source uses
// Random::current(), which the Engine seeds (fixed in tests, from the clock in the game). Code that
// asks for a new generator with a time-dependent seed uses Random::TimeSeeded(); a tool that must repeat
// a run to the bit (the level checker) calls FixTimeSeeds first, and TimeSeeded then draws its seeds
// from that fixed sequence.

#include <cstdint>
#include <random>

class Random {
public:
    explicit Random(uint64_t seed) : gen_(seed) {}
    static Random TimeSeeded();
    static Random& current();
    static void SeedShared(uint64_t seed);
    static void FixTimeSeeds(uint64_t seed);

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float value();

private:
    std::mt19937_64 gen_;
};
