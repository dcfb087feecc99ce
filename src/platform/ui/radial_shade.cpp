/*
 * Covers the rectangle with a grid of quads whose alpha is zero out to clearRadius and rises to
 * the colour's own alpha at the corners. Distance is measured in fractions of the rectangle, so
 * the clear area is an ellipse where the sides differ. buildGeometry records the radius and power
 * it used, and isGeometryStale compares them with the current ones.
 */
#include "platform/ui/radial_shade.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform {
namespace {

// Cells across and up: enough that the straight steps between corners read as the curve.
constexpr int gridCells = 24;

} // namespace

bool RadialShade::isGeometryStale(const GeometryContext& /*context*/) const {
    return clearRadius != builtRadius_ || falloffPower != builtPower_;
}

void RadialShade::buildGeometry(GraphicGeometry& out, const GeometryContext& /*context*/,
                                const RectPlacement& placement, const Color& colour) {
    // Recorded before the early return, so that a fully transparent shade does not stay stale.
    builtRadius_ = clearRadius;
    builtPower_ = falloffPower;
    if (colour.w <= 0.0f) {
        return;
    }
    const glm::vec2 min = -placement.pivot * placement.size;
    // Centre to corner in a unit square, which makes d 1 at the corners and about 0.71 at the
    // middle of an edge.
    const float cornerDistance = std::sqrt(0.5f);
    // The shade's alpha at grid point (i, j), counted from the bottom left.
    const auto alphaAt = [&](int i, int j) {
        const glm::vec2 fromCentre =
            glm::vec2(static_cast<float>(i), static_cast<float>(j)) / static_cast<float>(gridCells) - 0.5f;
        const float d = std::hypot(fromCentre.x, fromCentre.y) / cornerDistance;
        // With clearRadius 0.5 and falloffPower 2, d = 0.75 gives a rise of 0.5 and a quarter of
        // the colour's alpha.
        const float rise = std::max(0.0f, (d - clearRadius) / (1.0f - clearRadius));
        return colour.w * std::pow(rise, falloffPower);
    };
    const auto vertexAt = [&](int i, int j, float alpha) {
        const glm::vec2 at = min + placement.size * glm::vec2(static_cast<float>(i), static_cast<float>(j)) /
                                       static_cast<float>(gridCells);
        return UiVertex{at, {0.0f, 0.0f}, Color(colour.x, colour.y, colour.z, alpha)};
    };
    for (int j = 0; j < gridCells; ++j) {
        for (int i = 0; i < gridCells; ++i) {
            const std::array<float, 4> alphas{alphaAt(i, j), alphaAt(i, j + 1), alphaAt(i + 1, j + 1),
                                              alphaAt(i + 1, j)};
            if (*std::max_element(alphas.begin(), alphas.end()) <= 0.0f) {
                continue; // clear: nothing to blend
            }
            out.addQuad({}, vertexAt(i, j, alphas[0]), vertexAt(i, j + 1, alphas[1]),
                        vertexAt(i + 1, j + 1, alphas[2]), vertexAt(i + 1, j, alphas[3]));
        }
    }
}

} // namespace Platform
