#pragma once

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
class Spline : public Component {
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
    struct Measured {
        std::vector<glm::vec3> points;
        bool closed;
        glm::mat4 localToWorld;
        CatmullRomCurve curve;
        ArcLengthTable table;
    };

    const Measured& measured() const;
    float wrapFraction(float fraction) const;

    mutable std::optional<Measured> measured_;
};

} // namespace Platform
