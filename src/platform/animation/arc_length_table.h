#pragma once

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
    float parameterAt(float fraction) const;

private:
    std::vector<float> distances_; // world distance from the start at each sample
    float parameterStep_ = 0.0f;   // curve parameter between two samples
};

} // namespace Platform
