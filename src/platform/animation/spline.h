#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/arc_length_table.h"
#include "platform/animation/catmull_rom_curve.h"
#include "platform/core/component.h"

namespace Platform {

template <class T> class FieldList;

// A smooth curve through authored anchor points, placed by its object's transform. Lanes, pedestrian
// paths, tram routes and airplanes follow it by fraction of its length.
//
// The curve is measured lazily and measured again whenever the anchors, the closed flag or the
// object's placement changed since, so the queries always describe the curve as it stands.
class Spline final : public Component {
public:
    std::vector<glm::vec3> points; // anchors, in the object's local space
    bool closed = false;           // the last anchor joins the first

    static void describeFields(FieldList<Spline>& fields);

    // The world point at `fraction` of the length, fraction 0 the first anchor. Outside 0..1 an open
    // curve answers its nearer end and a closed one goes round again.
    glm::vec3 positionAt(float fraction) const;
    // The fraction of the curve point nearest `worldPosition`: the nearest of the points at
    // 0, 1/divisions, ..., 1. Callers rely on this resolution (a lane's stop points are found at it).
    float closestFraction(const glm::vec3& worldPosition, int divisions = 100) const;
    // In world units.
    float length() const;
    // Despite its name, a distance: the smallest horizontal (x and z) distance from `worldPosition`
    // to the curve points at fractions 0, 1/divisions, ..., 1. Lights use it to find the lanes they stand on.
    float percentageOfPoint(const glm::vec3& worldPosition, int divisions = 100) const;

private:
    friend class SplineCursor;

    struct Measured {
        std::vector<glm::vec3> points;
        bool closed;
        glm::mat4 localToWorld;
        std::uint32_t placementSerial; // of the transform, read with localToWorld
        std::uint64_t revision;        // tells this measurement from every other one made
        CatmullRomCurve curve;
        ArcLengthTable table;
    };

    const Measured& measured() const;
    float wrapFraction(float fraction) const;
    // positionAt on a measurement, its table searched from `sample` on (see ArcLengthTable::parameterAt).
    glm::vec3 pointAlong(const Measured& m, float fraction, std::size_t& sample) const;

    mutable std::optional<Measured> measured_;
};

// Follows one spline by fraction of its length, as a car follows its lane: it answers what
// Spline::positionAt answers, keeps the last point until the fraction or the curve changes, and finds
// the next one from where it stands on the curve instead of searching the whole of it again.
class SplineCursor {
public:
    glm::vec3 pointAt(const Spline& spline, float fraction);

private:
    const Spline* spline_ = nullptr;
    std::uint64_t revision_ = 0;
    float fraction_ = 0.0f;
    std::size_t sample_ = 0;
    glm::vec3 point_{0.0f};
};

} // namespace Platform
