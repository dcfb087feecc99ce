#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace Platform {

// The engine's one random generator. Same seed, same sequence, on every machine:
// the draws are computed here from the raw 32-bit output, not by the standard distributions.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}

    void seed(std::uint32_t seed) { engine_.seed(seed); }

    float value();                     // [0, 1], both ends included
    float range(float min, float max); // [min, max], both ends included
    int range(int min, int max);       // [min, max): the top is excluded; min when max <= min
    glm::vec2 insideUnitCircle();

private:
    std::uint32_t next() { return static_cast<std::uint32_t>(engine_()); }
    std::mt19937 engine_;
};

} // namespace Platform
