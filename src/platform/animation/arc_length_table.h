#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/animation/catmull_rom_curve.h"

namespace Platform {

// Measures a curve placed in the world and maps a fraction of its length back to the curve's own
// parameter, so that equal steps of fraction are equal steps of distance.
class ArcLengthTable {
public:
    static constexpr int samplesPerSpan = 32;

    ArcLengthTable(const CatmullRomCurve& curve, const glm::mat4& localToWorld);

    float length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    // The curve parameter (see CatmullRomCurve::evaluate) at `fraction` of the length, fraction in [0, 1].
    // The search starts from `sample` (one an earlier call left there, 0 for none) when the target lies
    // past it, and leaves the sample found there: a fraction that only grows costs the samples it
    // passes, not a search of the whole table.
    float parameterAt(float fraction, std::size_t& sample) const;

private:
    std::vector<float> distances_; // world distance from the start at each sample
    float parameterStep_ = 0.0f;   // curve parameter between two samples
};

} // namespace Platform
