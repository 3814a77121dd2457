#pragma once

#include <cstdint>
#include <random>

namespace purrlens {

// The game's one source of random draws (traits, prizes, breeds). Seeded from the command line
// for reproducible scripted runs, from the device otherwise.
class Random final {
public:
    Random() : _gen(std::random_device{}()) {}
    explicit Random(std::uint32_t seed) : _gen(seed) {}
    void Seed(std::uint32_t seed) { _gen.seed(seed); }

    // Uniform in [0, 1], both ends included.
    float Value() { return static_cast<float>(_gen() / static_cast<double>(std::mt19937::max())); }
    // Uniform whole number in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(_gen);
    }
    // Uniform in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    std::mt19937 _gen;
};

}  // namespace purrlens
