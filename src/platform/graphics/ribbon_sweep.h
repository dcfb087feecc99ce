#pragma once

#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/result.h"
#include "platform/graphics/mesh_data.h"

namespace Platform {

// A cross-section swept along a curve; SplineRibbon describes the fields.
struct RibbonShape {
    std::vector<glm::vec2> profile;
    float startFraction = 0.0f;
    float endFraction = 1.0f;
    float spacing = 0.05f;
    float dashLength = 0.0f;
    float gapLength = 0.0f;
    bool capEnds = false;
    float uvScale = 1.0f;
};

// The curve as the sweep sees it: the world point at a fraction of its length, and that length.
struct SweptCurve {
    std::function<glm::vec3(float)> pointAt;
    float length = 0.0f;
};

// The swept mesh, one sub-mesh, placed into the space `worldToLocal` leads to. The error says which
// field makes no sweep.
Result<MeshData> sweepRibbon(const SweptCurve& curve, const RibbonShape& shape,
                             const glm::mat4& worldToLocal);
// What sweepRibbon would refuse, found without sweeping: for runs that draw nothing.
Status checkRibbon(const SweptCurve& curve, const RibbonShape& shape);

} // namespace Platform
