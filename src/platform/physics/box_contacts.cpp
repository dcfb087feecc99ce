#include "platform/physics/box_contacts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {

// Plain float arithmetic: this runs for every touching pair of boxes every step (each car on its
// road), where Bullet's vector type costs several times as much.
using Vec = float[3];

// Face axes win over edge axes, and a's faces over b's, unless the other is clearly better: keeps the
// chosen feature, and so the contact points, steady from step to step.
constexpr float preferenceTolerance = 1e-5f;
// Edge pairs this close to parallel give no axis of their own (their faces' axes cover them).
constexpr float parallelEdges = 1e-6f;
// A vertex this close to a clipping line counts as on it: two faces of one size, edge on edge, then
// keep their corners instead of near-copies of them.
constexpr float onLine = 1e-6f;

// Reads the oriented box in place: its axes are the basis's columns.
struct Box {
    const btScalar* center;
    const btMatrix3x3& basis;
    const btScalar* half;

    explicit Box(const OrientedBox& box) : center(box.center), basis(box.basis), half(box.halfExtents) {}
    float axis(int i, int k) const { return basis[k][i]; }
    // The i-th axis dotted with v.
    float along(int i, const float* v) const {
        return axis(i, 0) * v[0] + axis(i, 1) * v[1] + axis(i, 2) * v[2];
    }
};

// b seen from a: r[i][j] = a_i . b_j, t = b's centre in a's frame.
struct Relative {
    float r[3][3];
    float absR[3][3];
    Vec t;

    Relative() = default;
    Relative(const Box& a, const Box& b, const BoxPairRotation& rotation) {
        std::memcpy(r, rotation.r, sizeof r);
        std::memcpy(absR, rotation.absR, sizeof absR);
        const Vec d = {b.center[0] - a.center[0], b.center[1] - a.center[1], b.center[2] - a.center[2]};
        for (int i = 0; i < 3; ++i) {
            t[i] = a.along(i, d);
        }
    }
    // a seen from b.
    Relative reversed() const {
        Relative back;
        for (int i = 0; i < 3; ++i) {
            back.t[i] = -(t[0] * r[0][i] + t[1] * r[1][i] + t[2] * r[2][i]);
            for (int j = 0; j < 3; ++j) {
                back.r[i][j] = r[j][i];
                back.absR[i][j] = absR[j][i];
            }
        }
        return back;
    }
};

struct Separation {
    enum class Kind { FaceA, FaceB, Edges } kind = Kind::FaceA;
    int index = 0;      // face axis, or 3 * edge of a + edge of b
    float gap = -1e30f; // negative while overlapping
    float along = 0;    // sign of the centre offset on the axis
};

void workOut(BoxPairRotation& rotation, const Box& a, const Box& b) {
    constexpr std::size_t basisSize = sizeof(btMatrix3x3);
    if (rotation.known && std::memcmp(&rotation.basisA, &a.basis, basisSize) == 0 &&
        std::memcmp(&rotation.basisB, &b.basis, basisSize) == 0) {
        return;
    }
    // Aligned: the axes are parallel in pairs (a box on its road, two cars in one lane), so b's faces
    // face a's and each edge axis is one of a's face axes too.
    bool aligned = true;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const float r =
                a.axis(i, 0) * b.axis(j, 0) + a.axis(i, 1) * b.axis(j, 1) + a.axis(i, 2) * b.axis(j, 2);
            rotation.r[i][j] = r;
            rotation.absR[i][j] = std::abs(r);
            aligned &= (std::abs(r) == 0.0f) | (std::abs(r) == 1.0f);
        }
    }
    rotation.aligned = aligned;
    rotation.basisA = a.basis;
    rotation.basisB = b.basis;
    rotation.known = true;
}

// The separating axis test (face normals of each box, then edge cross products), keeping the axis
// of largest gap, which is the axis of least overlap while the boxes overlap. It stops early once the
// boxes are further apart than maxDistance, and skips axes that would only repeat a's faces.
Separation leastOverlap(const Box& a, const Box& b, const Relative& rel, bool aligned, float maxDistance) {
    Separation best;
    for (int i = 0; i < 3; ++i) {
        const float gap = std::abs(rel.t[i]) - (a.half[i] + b.half[0] * rel.absR[i][0] +
                                                b.half[1] * rel.absR[i][1] + b.half[2] * rel.absR[i][2]);
        if (gap > best.gap) {
            best = {Separation::Kind::FaceA, i, gap, rel.t[i]};
        }
    }
    // Aligned, b's faces and the edges give the same gaps as a's faces, which they would have to beat.
    if (best.gap > maxDistance || aligned) {
        return best;
    }
    for (int j = 0; j < 3; ++j) {
        const float along = rel.t[0] * rel.r[0][j] + rel.t[1] * rel.r[1][j] + rel.t[2] * rel.r[2][j];
        const float gap = std::abs(along) - (a.half[0] * rel.absR[0][j] + a.half[1] * rel.absR[1][j] +
                                             a.half[2] * rel.absR[2][j] + b.half[j]);
        if (gap > best.gap + preferenceTolerance) {
            best = {Separation::Kind::FaceB, j, gap, along};
        }
    }
    if (best.gap > maxDistance) {
        return best;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const float length = std::sqrt(std::max(0.0f, 1.0f - rel.r[i][j] * rel.r[i][j]));
            if (length < parallelEdges) {
                continue;
            }
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // Projections on a_i x b_j, written in a's frame.
            const float along = rel.t[i2] * rel.r[i1][j] - rel.t[i1] * rel.r[i2][j];
            const float ra = a.half[i1] * rel.absR[i2][j] + a.half[i2] * rel.absR[i1][j];
            const float rb = b.half[j1] * rel.absR[i][j2] + b.half[j2] * rel.absR[i][j1];
            const float gap = (std::abs(along) - ra - rb) / length;
            if (gap > best.gap + preferenceTolerance) {
                best = {Separation::Kind::Edges, 3 * i + j, gap, along};
            }
        }
    }
    return best;
}

// A polygon in the reference box's frame.
struct Polygon {
    static constexpr int capacity = 8;
    float points[capacity][3];
    int count = 0;
};

// Keeps the part of polygon where sign * point[coordinate] <= limit.
void clip(const Polygon& in, int coordinate, float sign, float limit, Polygon& out) {
    out.count = 0;
    for (int i = 0; i < in.count; ++i) {
        const float* p = in.points[i];
        const float* q = in.points[(i + 1) % in.count];
        const float dp = sign * p[coordinate] - limit;
        const float dq = sign * q[coordinate] - limit;
        if (dp <= onLine && out.count < Polygon::capacity) {
            float* kept = out.points[out.count++];
            kept[0] = p[0];
            kept[1] = p[1];
            kept[2] = p[2];
        }
        const bool crosses = (dp < -onLine && dq > onLine) || (dp > onLine && dq < -onLine);
        if (crosses && out.count < Polygon::capacity) {
            const float s = dp / (dp - dq);
            float* made = out.points[out.count++];
            for (int k = 0; k < 3; ++k) {
                made[k] = p[k] + (q[k] - p[k]) * s;
            }
        }
    }
}

// Contacts of incident's face most opposed to the face of reference along faceAxis that looks at
// incident: that face clipped to the reference face's sides, in reference's frame. Writes the
// points (on incident, in the world) and their separations from the reference face.
int faceContacts(const Box& reference, int faceAxis, const Box& incident, const Relative& rel,
                 float maxDistance, btVector3* points, btScalar* separations) {
    const float side = rel.t[faceAxis] < 0 ? -1.0f : 1.0f;
    int face = 0;
    for (int j = 1; j < 3; ++j) {
        if (rel.absR[faceAxis][j] > rel.absR[faceAxis][face]) {
            face = j;
        }
    }
    // Incident's face normal points back at reference.
    const float faceSign = side * rel.r[faceAxis][face] > 0 ? -1.0f : 1.0f;
    const int e1 = (face + 1) % 3;
    const int e2 = (face + 2) % 3;
    Polygon polygon;
    polygon.count = 4;
    const float corners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int c = 0; c < 4; ++c) {
        const float s1 = corners[c][0] * incident.half[e1];
        const float s2 = corners[c][1] * incident.half[e2];
        for (int k = 0; k < 3; ++k) {
            polygon.points[c][k] = rel.t[k] + rel.r[k][face] * faceSign * incident.half[face] +
                                   rel.r[k][e1] * s1 + rel.r[k][e2] * s2;
        }
    }
    // Most often (a car on its road) the incident face lies within the reference face as it is.
    const int u = (faceAxis + 1) % 3;
    const int v = (faceAxis + 2) % 3;
    bool inside = true;
    for (int c = 0; c < 4 && inside; ++c) {
        inside = std::abs(polygon.points[c][u]) <= reference.half[u] &&
                 std::abs(polygon.points[c][v]) <= reference.half[v];
    }
    if (!inside) {
        Polygon scratch;
        for (const int c : {u, v}) {
            clip(polygon, c, 1.0f, reference.half[c], scratch);
            clip(scratch, c, -1.0f, reference.half[c], polygon);
        }
    }
    int count = 0;
    for (int i = 0; i < polygon.count; ++i) {
        const float* p = polygon.points[i];
        const float separation = side * p[faceAxis] - reference.half[faceAxis];
        if (separation > maxDistance) {
            continue;
        }
        float world[3];
        for (int k = 0; k < 3; ++k) {
            world[k] = reference.center[k] + reference.axis(0, k) * p[0] + reference.axis(1, k) * p[1] +
                       reference.axis(2, k) * p[2];
        }
        points[count].setValue(world[0], world[1], world[2]);
        separations[count++] = separation;
    }
    return count;
}

// The edge of box along axis edgeAxis that lies furthest towards direction.
void supportEdge(const OrientedBox& box, int edgeAxis, const btVector3& direction, btVector3& from,
                 btVector3& to) {
    btVector3 centre = box.center;
    for (int k = 0; k < 3; ++k) {
        if (k != edgeAxis) {
            const btVector3 a = box.basis.getColumn(k);
            centre += a * (a.dot(direction) < 0 ? -box.halfExtents[k] : box.halfExtents[k]);
        }
    }
    const btVector3 half = box.basis.getColumn(edgeAxis) * box.halfExtents[edgeAxis];
    from = centre - half;
    to = centre + half;
}

// Closest points of segments p1-q1 and p2-q2, which are not parallel.
void closestPoints(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2,
                   btVector3& c1, btVector3& c2) {
    const btVector3 d1 = q1 - p1;
    const btVector3 d2 = q2 - p2;
    const btVector3 r = p1 - p2;
    const btScalar a = d1.dot(d1);
    const btScalar e = d2.dot(d2);
    const btScalar f = d2.dot(r);
    const btScalar c = d1.dot(r);
    const btScalar b = d1.dot(d2);
    const btScalar denominator = a * e - b * b;
    btScalar s = denominator > 0 ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
    btScalar t = (b * s + f) / e;
    if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

} // namespace

bool findBoxContacts(const OrientedBox& a, const OrientedBox& b, btScalar maxDistance, BoxContacts& contacts,
                     BoxPairRotation& rotation) {
    contacts.count = 0;
    const Box boxA(a);
    const Box boxB(b);
    workOut(rotation, boxA, boxB);
    const Relative rel(boxA, boxB, rotation);
    const Separation separation = leastOverlap(boxA, boxB, rel, rotation.aligned, maxDistance);
    if (separation.gap > maxDistance) {
        return false;
    }
    const btScalar towardsB = separation.along < 0 ? -1 : 1;
    switch (separation.kind) {
    case Separation::Kind::FaceA: {
        // Reference a: the clipped points lie on b already.
        contacts.normalOnB = -a.basis.getColumn(separation.index) * towardsB;
        contacts.count = faceContacts(boxA, separation.index, boxB, rel, maxDistance, contacts.pointsOnB,
                                      contacts.distances);
        break;
    }
    case Separation::Kind::FaceB: {
        // Reference b: the clipped points lie on a; their partners on b are along the normal.
        const btVector3 n = b.basis.getColumn(separation.index) * towardsB;
        contacts.normalOnB = -n;
        contacts.count = faceContacts(boxB, separation.index, boxA, rel.reversed(), maxDistance,
                                      contacts.pointsOnB, contacts.distances);
        for (int i = 0; i < contacts.count; ++i) {
            contacts.pointsOnB[i] += n * contacts.distances[i];
        }
        break;
    }
    case Separation::Kind::Edges: {
        const int i = separation.index / 3;
        const int j = separation.index % 3;
        const btVector3 n = a.basis.getColumn(i).cross(b.basis.getColumn(j)).normalized() * towardsB;
        contacts.normalOnB = -n;
        btVector3 fromA, toA, fromB, toB, onA, onB;
        supportEdge(a, i, n, fromA, toA);
        supportEdge(b, j, -n, fromB, toB);
        closestPoints(fromA, toA, fromB, toB, onA, onB);
        contacts.pointsOnB[0] = onB;
        contacts.distances[0] = (onB - onA).dot(n);
        contacts.count = 1;
        break;
    }
    }
    return contacts.count > 0;
}

} // namespace Platform
