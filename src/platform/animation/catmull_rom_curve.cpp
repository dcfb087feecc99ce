/*
 * Builds a smooth curve through a list of points and evaluates it span by span. The constructor
 * first cleans the points, then stores four control points and three knots for each span, so
 * evaluate() only has to pick a span and blend. The helpers that count spans and fetch points read
 * the cleaned list, which therefore has to be final before the spans are made.
 */
#include "platform/animation/catmull_rom_curve.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Platform {
namespace {

// Knot spacing of the centripetal variant: the square root of the distance between neighbours.
float knotInterval(const glm::vec3& a, const glm::vec3& b) {
    return std::sqrt(glm::distance(a, b));
}

// Gives `a` at `from` and `b` at `to`, and extrapolates beyond them. The two knots must differ,
// which holds because the constructor drops equal neighbours.
glm::vec3 blend(const glm::vec3& a, const glm::vec3& b, float from, float to, float t) {
    return ((to - t) * a + (t - from) * b) / (to - from);
}

// Barry and Goldman's pyramid: the span from p1 to p2 at knot t, with t0 = 0.
glm::vec3 evaluateSpan(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                       float t1, float t2, float t3, float t) {
    const float t0 = 0.0f;
    const glm::vec3 a1 = blend(p0, p1, t0, t1, t);
    const glm::vec3 a2 = blend(p1, p2, t1, t2, t);
    const glm::vec3 a3 = blend(p2, p3, t2, t3, t);
    const glm::vec3 b1 = blend(a1, a2, t0, t2, t);
    const glm::vec3 b2 = blend(a2, a3, t1, t3, t);
    return blend(b1, b2, t1, t2, t);
}

} // namespace

CatmullRomCurve::CatmullRomCurve(const std::vector<glm::vec3>& points, bool closed) : closed_(closed) {
    for (const glm::vec3& point : points) {
        if (points_.empty() || point != points_.back()) {
            points_.push_back(point);
        }
    }
    if (closed_ && points_.size() > 1 && points_.front() == points_.back()) {
        points_.pop_back();
    }
    // Signed, so that the first span can ask for the point at index -1.
    const auto spans = static_cast<std::ptrdiff_t>(spanCount());
    spans_.reserve(static_cast<std::size_t>(spans));
    for (std::ptrdiff_t span = 0; span < spans; ++span) {
        Span& s = spans_.emplace_back(Span{outsidePoint(span - 1), pointAt(span), pointAt(span + 1),
                                           outsidePoint(span + 2), 0.0f, 0.0f, 0.0f});
        // For an open curve from (0,0,0) to (4,0,0) the outside points are x = -4 and x = 8; each
        // distance is 4, so the knots are 2, 4 and 6.
        s.t1 = 0.0f + knotInterval(s.p0, s.p1);
        s.t2 = s.t1 + knotInterval(s.p1, s.p2);
        s.t3 = s.t2 + knotInterval(s.p2, s.p3);
    }
}

std::size_t CatmullRomCurve::spanCount() const {
    if (points_.size() < 2) {
        return 0;
    }
    // A closed curve has one more span, from the last point back to the first.
    return closed_ ? points_.size() : points_.size() - 1;
}

const glm::vec3& CatmullRomCurve::pointAt(std::ptrdiff_t index) const {
    const auto count = static_cast<std::ptrdiff_t>(points_.size());
    // The remainder keeps the sign of `index`, hence the added count: with 4 points, -1 gives -1,
    // then 3.
    return points_[static_cast<std::size_t>(((index % count) + count) % count)];
}

glm::vec3 CatmullRomCurve::outsidePoint(std::ptrdiff_t index) const {
    const auto last = static_cast<std::ptrdiff_t>(points_.size()) - 1;
    if (closed_ || (index >= 0 && index <= last)) {
        return pointAt(index);
    }
    // Mirror the neighbour through the end point: the curve leaves the end heading along its chord.
    return index < 0 ? 2.0f * points_.front() - points_[1] : 2.0f * points_.back() - points_[last - 1];
}

glm::vec3 CatmullRomCurve::evaluate(float along) const {
    const std::size_t spans = spanCount();
    if (spans == 0) {
        return points_.empty() ? glm::vec3(0.0f) : points_.front();
    }
    along = std::clamp(along, 0.0f, static_cast<float>(spans));
    // At the very end the integer part equals the span count: with 3 spans, 3.0 becomes span 2
    // with u = 1.
    const auto span = std::min(static_cast<std::ptrdiff_t>(along), static_cast<std::ptrdiff_t>(spans) - 1);
    const float u = along - static_cast<float>(span);
    const Span& s = spans_[static_cast<std::size_t>(span)];
    // The anchors themselves are answered exactly, not up to rounding.
    if (u <= 0.0f) {
        return s.p1;
    }
    if (u >= 1.0f) {
        return s.p2;
    }
    return evaluateSpan(s.p0, s.p1, s.p2, s.p3, s.t1, s.t2, s.t3, s.t1 + u * (s.t2 - s.t1));
}

} // namespace Platform
