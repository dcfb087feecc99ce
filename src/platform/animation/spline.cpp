/*
 * Turns anchor points into world points by fraction of arc length. Queries go through measured(),
 * which keeps one curve, its length table and a copy of the inputs they came from, and rebuilds
 * them when an input differs. A fraction is wrapped or clamped, turned into a curve parameter by
 * the table, evaluated in local space and then placed in the world. SplineCursor takes the same
 * path but carries its last answer and table position from call to call.
 */
#include "platform/animation/spline.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "platform/content/field_registry.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace Platform {
namespace {

float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The same bits: read on every query, so a byte compare rather than one float at a time. Equal values
// in other bits (-0 and 0) only cost a new measurement.
bool samePoints(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    // Because bits are compared, a NaN anchor matches its own copy and does not force a new
    // measurement on every query.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)) == 0;
}

} // namespace

void Spline::describeFields(FieldList<Spline>& fields) {
    fields.field("points", &Spline::points, ContentLimits::coordinate).field("closed", &Spline::closed);
}

// The returned reference lasts until a later call measures again, since emplace destroys the old
// measurement.
const Spline::Measured& Spline::measured() const {
    static std::atomic<std::uint64_t> revisions{0};
    const std::uint32_t serial = transform().changeSerial();
    if (measured_ && measured_->closed == closed && samePoints(measured_->points, points)) {
        // An unchanged serial means an unchanged placement; a moved one may still give the same matrix.
        if (measured_->placementSerial == serial) {
            return *measured_;
        }
        if (measured_->localToWorld == transform().localToWorld()) {
            // Taking over the new serial lets the next query return at the cheaper test above.
            measured_->placementSerial = serial;
            return *measured_;
        }
    }
    const glm::mat4& placement = transform().localToWorld();
    CatmullRomCurve curve(points, closed);
    if (curve.spanCount() == 0) {
        Log::error("Spline on " + object().path() + " has " + std::to_string(curve.pointCount()) +
                   " distinct anchor point(s); a curve needs at least 2");
    }
    ArcLengthTable table(curve, placement);
    // The revision counter is shared by all splines and first yields 1, so a revision matches
    // neither a fresh cursor's 0 nor that of another spline later built at the same address.
    measured_.emplace(Measured{points, closed, placement, transform().changeSerial(), ++revisions,
                               std::move(curve), std::move(table)});
    return *measured_;
}

float Spline::wrapFraction(float fraction) const {
    if (closed) {
        // Both 2.25 and -0.75 give 0.25; 1 gives 0, which is the same point on a closed curve.
        return fraction - std::floor(fraction);
    }
    return std::clamp(fraction, 0.0f, 1.0f);
}

glm::vec3 Spline::positionAt(float fraction) const {
    std::size_t anywhere = 0;
    return pointAlong(measured(), fraction, anywhere);
}

glm::vec3 Spline::pointAlong(const Measured& m, float fraction, std::size_t& sample) const {
    if (m.curve.pointCount() == 0) {
        return transform().position();
    }
    const glm::vec3 local = m.curve.evaluate(m.table.parameterAt(wrapFraction(fraction), sample));
    return glm::vec3(m.localToWorld * glm::vec4(local, 1.0f));
}

glm::vec3 SplineCursor::pointAt(const Spline& spline, float fraction) {
    // This has to run before the comparison below: it is what notices edited anchors or a moved
    // object and gives the measurement a new revision.
    const Spline::Measured& m = spline.measured();
    if (&spline == spline_ && m.revision == revision_ && fraction == fraction_) {
        return point_;
    }
    if (&spline != spline_ || m.revision != revision_) {
        sample_ = 0; // another curve, or this one measured anew: search it from the start once
    }
    point_ = spline.pointAlong(m, fraction, sample_);
    spline_ = &spline;
    revision_ = m.revision;
    fraction_ = fraction;
    return point_;
}

float Spline::length() const {
    return measured().table.length();
}

float Spline::closestFraction(const glm::vec3& worldPosition, int divisions) const {
    divisions = std::max(divisions, 1);
    auto distanceAt = [&](float fraction) { return glm::distance(positionAt(fraction), worldPosition); };

    int nearest = 0;
    float nearestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i <= divisions; ++i) {
        const float d = distanceAt(static_cast<float>(i) / static_cast<float>(divisions));
        // Strictly less keeps the lowest fraction on a tie, so on a closed curve, where 0 and 1
        // are one point, the answer is 0.
        if (d < nearestDistance) {
            nearest = i;
            nearestDistance = d;
        }
    }
    return static_cast<float>(nearest) / static_cast<float>(divisions);
}

float Spline::percentageOfPoint(const glm::vec3& worldPosition, int divisions) const {
    divisions = std::max(divisions, 1);
    float smallest = std::numeric_limits<float>::max();
    for (int i = 0; i <= divisions; ++i) {
        const glm::vec3 sample = positionAt(static_cast<float>(i) / static_cast<float>(divisions));
        smallest = std::min(smallest, horizontalDistance(sample, worldPosition));
    }
    return smallest;
}

} // namespace Platform
