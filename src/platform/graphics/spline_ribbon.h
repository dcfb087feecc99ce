#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Platform {

template <class T> class FieldList;
class Spline;
class MeshRenderer;
struct MeshData;

// Sweeps a cross-section along a spline and gives the result to the MeshRenderer of its own object:
// road surfaces, markings, kerbs, sidewalks, bridge decks and ramps.
//
// The profile is a polyline across the curve, x to the right of the direction of travel and y up,
// in world units; each pair of neighbours becomes one strip along the curve. Listing the first point
// again at the end closes the section (a kerb, a bridge deck), and capEnds then also fills the
// section at both ends (convex sections only). With dashLength above 0 the sweep is cut into dashes
// separated by gapLength, for lane markings.
class SplineRibbon : public Component {
public:
    Ref<Spline> spline; // null: the Spline on this object
    std::vector<glm::vec2> profile{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    float startFraction = 0.0f;
    float endFraction = 1.0f;
    float spacing = 0.05f; // length of the sweep's segments along the curve
    float dashLength = 0.0f;
    float gapLength = 0.0f;
    bool capEnds = false;
    float uvScale = 1.0f; // texture repeats per world unit along the curve

    // Sweeps, when something draws; else only reports what would make no sweep.
    void onFirstFrame() override;
    // Sweeps again, after the spline or the fields changed; logs and keeps the old mesh when the
    // fields make no sweep.
    void rebuild();

    static void describeFields(FieldList<SplineRibbon>& fields);

private:
    void rebuild(bool makeMesh);
};

} // namespace Platform
