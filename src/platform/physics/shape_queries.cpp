#include "platform/physics/shape_queries.h"

#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace Platform {

namespace {

// Sweeps work in double precision: sizes here are hundredths of a unit, and the capsule terms
// multiply several of them.
using dvec3 = glm::dvec3;
constexpr double noHit = std::numeric_limits<double>::infinity();

dvec3 toLocal(const WorldShape& box, const glm::vec3& worldPoint) {
    const dvec3 offset = dvec3(worldPoint) - dvec3(box.center);
    return {glm::dot(offset, dvec3(box.axes[0])), glm::dot(offset, dvec3(box.axes[1])),
            glm::dot(offset, dvec3(box.axes[2]))};
}

dvec3 toLocalDirection(const WorldShape& box, const glm::vec3& direction) {
    return {glm::dot(dvec3(direction), dvec3(box.axes[0])), glm::dot(dvec3(direction), dvec3(box.axes[1])),
            glm::dot(dvec3(direction), dvec3(box.axes[2]))};
}

glm::vec3 toWorld(const WorldShape& box, const dvec3& local) {
    return box.center + glm::vec3(local.x) * box.axes[0] + glm::vec3(local.y) * box.axes[1] +
           glm::vec3(local.z) * box.axes[2];
}

glm::vec3 toWorldDirection(const WorldShape& box, const dvec3& local) {
    return glm::vec3(local.x) * box.axes[0] + glm::vec3(local.y) * box.axes[1] +
           glm::vec3(local.z) * box.axes[2];
}

bool sphereOverlapsBox(const WorldShape& box, const glm::vec3& center, float radius) {
    const dvec3 local = toLocal(box, center);
    const dvec3 nearest = glm::clamp(local, -dvec3(box.halfExtents), dvec3(box.halfExtents));
    const dvec3 gap = local - nearest;
    return glm::dot(gap, gap) <= double(radius) * double(radius);
}

// Separating axis test of two oriented boxes: the three face axes of each and their nine cross products.
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
    const dvec3 t = toLocal(a, b.center);
    const dvec3 ha(a.halfExtents);
    // The centre of b inside a (a car well inside its lane's trigger, most pairs of a step): no axis
    // below can separate them, as every projection of that centre lies within a's.
    if (std::abs(t.x) <= ha.x && std::abs(t.y) <= ha.y && std::abs(t.z) <= ha.z) {
        return true;
    }
    constexpr double parallel = 1e-6; // keeps near-parallel edge axes from reporting a false gap
    double r[3][3];
    double absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(dvec3(a.axes[i]), dvec3(b.axes[j]));
            absR[i][j] = std::abs(r[i][j]) + parallel;
        }
    }
    const dvec3 hb(b.halfExtents);
    for (int i = 0; i < 3; ++i) {
        const double rb = hb.x * absR[i][0] + hb.y * absR[i][1] + hb.z * absR[i][2];
        if (std::abs(t[i]) > ha[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const double ra = ha.x * absR[0][j] + ha.y * absR[1][j] + ha.z * absR[2][j];
        const double projected = t.x * r[0][j] + t.y * r[1][j] + t.z * r[2][j];
        if (std::abs(projected) > ra + hb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const double ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const double rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const double projected = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(projected) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

// Entry distance of the ray o + t d (t >= 0) into the box |p| <= h, or noHit.
double rayEntersBox(const dvec3& o, const dvec3& d, const dvec3& h) {
    double enter = 0.0;
    double exit = noHit;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-12) {
            if (std::abs(o[k]) > h[k]) {
                return noHit;
            }
            continue;
        }
        double t0 = (-h[k] - o[k]) / d[k];
        double t1 = (h[k] - o[k]) / d[k];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return noHit;
        }
    }
    return enter;
}

// Entry distance of the ray o + t d (unit d, t >= 0) into the sphere around c, or noHit.
double rayEntersSphere(const dvec3& o, const dvec3& d, const dvec3& c, double radius) {
    const dvec3 m = o - c;
    const double b = glm::dot(m, d);
    const double k = glm::dot(m, m) - radius * radius;
    if (k <= 0.0) {
        return 0.0;
    }
    const double discriminant = b * b - k;
    if (b > 0.0 || discriminant < 0.0) {
        return noHit;
    }
    return -b - std::sqrt(discriminant);
}

// Entry distance of the ray into the capsule around the segment a-b (end spheres included), or noHit.
double rayEntersCapsule(const dvec3& o, const dvec3& d, const dvec3& a, const dvec3& b, double radius) {
    const dvec3 ba = b - a;
    const dvec3 oa = o - a;
    const double baba = glm::dot(ba, ba);
    const double bard = glm::dot(ba, d);
    const double baoa = glm::dot(ba, oa);
    const double rdoa = glm::dot(d, oa);
    const double oaoa = glm::dot(oa, oa);
    const double qa = baba - bard * bard;
    if (qa > 1e-18) {
        const double qb = baba * rdoa - baoa * bard;
        const double qc = baba * oaoa - baoa * baoa - radius * radius * baba;
        const double discriminant = qb * qb - qa * qc;
        if (discriminant < 0.0) {
            return noHit;
        }
        const double t = (-qb - std::sqrt(discriminant)) / qa;
        const double along = baoa + t * bard;
        // Entering the side ahead is the first entry; entered behind, only an end sphere can follow.
        if (t >= 0.0 && along > 0.0 && along < baba) {
            return t;
        }
    }
    return std::min(rayEntersSphere(o, d, a, radius), rayEntersSphere(o, d, b, radius));
}

// The sphere's centre touches the box where it enters the box grown by radius (rounded edges and
// corners): the union of the box grown along each axis alone and the capsules around its twelve edges.
//
// That shape lies inside the box grown by radius on every axis, and shares its faces: where the ray
// enters that box beside at most one face of the box itself (the usual case, a cast meeting a car's
// back), it enters the rounded one there too. Entering beside an edge or a corner, it may enter the
// rounded box later or not at all, and every part is tried.
double sweepEntersRoundedBox(const dvec3& o, const dvec3& d, const dvec3& h, double radius) {
    const double entry = rayEntersBox(o, d, h + dvec3(radius));
    if (entry == noHit) {
        return noHit;
    }
    const dvec3 at = o + d * entry;
    int beside = 0;
    for (int k = 0; k < 3; ++k) {
        beside += std::abs(at[k]) > h[k] ? 1 : 0;
    }
    if (beside <= 1) {
        return entry;
    }
    double best = noHit;
    for (int k = 0; k < 3; ++k) {
        dvec3 grown = h;
        grown[k] += radius;
        best = std::min(best, rayEntersBox(o, d, grown));
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            dvec3 a;
            a[u] = (corner & 1) ? h[u] : -h[u];
            a[v] = (corner & 2) ? h[v] : -h[v];
            a[axis] = -h[axis];
            dvec3 b = a;
            b[axis] = h[axis];
            best = std::min(best, rayEntersCapsule(o, d, a, b, radius));
        }
    }
    return best;
}

std::optional<SweepContact> sweepSphereAgainstBox(const WorldShape& box, const glm::vec3& origin,
                                                  float radius, const glm::vec3& direction,
                                                  float maxDistance) {
    const dvec3 h(box.halfExtents);
    const dvec3 o = toLocal(box, origin);
    const dvec3 nearestAtStart = glm::clamp(o, -h, h);
    const dvec3 gap = o - nearestAtStart;
    if (glm::dot(gap, gap) <= double(radius) * double(radius)) {
        return SweepContact{0.0f, toWorld(box, nearestAtStart), -direction, true};
    }
    const dvec3 d = toLocalDirection(box, direction);
    if (glm::dot(d, d) == 0.0) {
        return std::nullopt;
    }
    const double t = sweepEntersRoundedBox(o, d, h, radius);
    if (t > maxDistance) {
        return std::nullopt;
    }
    const dvec3 centre = o + d * t;
    const dvec3 touched = glm::clamp(centre, -h, h);
    const dvec3 outwards = centre - touched;
    const double length = glm::length(outwards);
    const dvec3 normal = length > 0.0 ? outwards / length : -d;
    return SweepContact{float(t), toWorld(box, touched), glm::normalize(toWorldDirection(box, normal)),
                        false};
}

std::optional<SweepContact> sweepSphereAgainstSphere(const WorldShape& sphere, const glm::vec3& origin,
                                                     float radius, const glm::vec3& direction,
                                                     float maxDistance) {
    const dvec3 c(sphere.center);
    const dvec3 o(origin);
    const dvec3 d(direction);
    const double reach = double(radius) + double(sphere.radius);
    const double t = rayEntersSphere(o, d, c, reach);
    if (t == 0.0) {
        const dvec3 towardsStart = o - c;
        const double length = glm::length(towardsStart);
        const dvec3 nearest =
            length > double(sphere.radius) ? c + towardsStart * (double(sphere.radius) / length) : o;
        return SweepContact{0.0f, glm::vec3(nearest), -direction, true};
    }
    if (glm::dot(d, d) == 0.0 || t > maxDistance) {
        return std::nullopt;
    }
    const dvec3 normal = glm::normalize(o + d * t - c);
    return SweepContact{float(t), glm::vec3(c + normal * double(sphere.radius)), glm::vec3(normal), false};
}

} // namespace

bool overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.type == ColliderShape::Sphere && b.type == ColliderShape::Sphere) {
        const dvec3 gap = dvec3(a.center) - dvec3(b.center);
        const double reach = double(a.radius) + double(b.radius);
        return glm::dot(gap, gap) <= reach * reach;
    }
    if (a.type == ColliderShape::Sphere) {
        return sphereOverlapsBox(b, a.center, a.radius);
    }
    if (b.type == ColliderShape::Sphere) {
        return sphereOverlapsBox(a, b.center, b.radius);
    }
    return boxesOverlap(a, b);
}

glm::vec3 closestPoint(const WorldShape& shape, const glm::vec3& point) {
    if (shape.type == ColliderShape::Sphere) {
        const glm::vec3 offset = point - shape.center;
        const float length = glm::length(offset);
        return length > shape.radius ? shape.center + offset * (shape.radius / length) : point;
    }
    const dvec3 h(shape.halfExtents);
    return toWorld(shape, glm::clamp(toLocal(shape, point), -h, h));
}

std::optional<SweepContact> sweepSphere(const WorldShape& target, const glm::vec3& origin, float radius,
                                        const glm::vec3& direction, float maxDistance) {
    if (target.type == ColliderShape::Box) {
        return sweepSphereAgainstBox(target, origin, radius, direction, maxDistance);
    }
    return sweepSphereAgainstSphere(target, origin, radius, direction, maxDistance);
}

} // namespace Platform
