#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace Platform {

// A centripetal Catmull-Rom curve through a list of points: it passes through every point, has no
// cusps or loops inside a span, and stays close to the polyline even where the points are unevenly
// spaced. An open curve's end spans get a mirrored outside point, so a two-point curve is a straight line.
class CatmullRomCurve {
public:
    // Repeated neighbouring points (and, when closed, a last point equal to the first) are dropped:
    // they would give a span of zero length.
    CatmullRomCurve(const std::vector<glm::vec3>& points, bool closed);

    // Distinct points kept; a curve needs two of them to have any span.
    std::size_t pointCount() const { return points_.size(); }
    std::size_t spanCount() const;
    // The point at `along` in [0, spanCount()]: the integer part picks the span, the rest runs along it.
    glm::vec3 evaluate(float along) const;

private:
    // What evaluating a span reads besides u: its four control points and the knots of the last
    // three (the first is 0), worked out once as each evaluation would.
    struct Span {
        glm::vec3 p0, p1, p2, p3;
        float t1, t2, t3;
    };

    const glm::vec3& pointAt(std::ptrdiff_t index) const;
    glm::vec3 outsidePoint(std::ptrdiff_t index) const;

    std::vector<glm::vec3> points_;
    bool closed_;
    std::vector<Span> spans_;
};

} // namespace Platform
