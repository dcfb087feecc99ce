#pragma once

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btVector3.h>

namespace Platform {

struct OrientedBox {
    btVector3 center;
    btMatrix3x3 basis; // columns are the box's axes
    btVector3 halfExtents;
};

// Contact points of two boxes in Bullet's convention: the normal points from b towards a, points lie
// on b, distances are negative where the boxes overlap.
struct BoxContacts {
    static constexpr int capacity = 8;
    btVector3 normalOnB;
    int count = 0;
    btVector3 pointsOnB[capacity];
    btScalar distances[capacity];
};

// What finding the contacts of two boxes works out from their rotations alone. A caller asking about
// the same two boxes step after step keeps one: it holds while neither box turns (a car driving
// straight on its road), which spares most of the work for boxes whose axes line up.
struct BoxPairRotation {
    btMatrix3x3 basisA; // as last worked out for, compared bit for bit
    btMatrix3x3 basisB;
    float r[3][3]; // a_i . b_j
    float absR[3][3];
    bool aligned = false; // the axes parallel in pairs
    bool known = false;
};

// Finds the axis of least overlap (or largest gap) among the boxes' face normals and edge cross
// products, then the contact points: the incident face clipped to the reference face, or the closest
// points of two edges. Points up to maxDistance apart are reported too, so the solver can stop boxes
// that would meet within the next step (reaching contacts). False when the gap exceeds maxDistance.
bool findBoxContacts(const OrientedBox& a, const OrientedBox& b, btScalar maxDistance, BoxContacts& contacts,
                     BoxPairRotation& rotation);
inline bool findBoxContacts(const OrientedBox& a, const OrientedBox& b, btScalar maxDistance,
                            BoxContacts& contacts) {
    BoxPairRotation rotation;
    return findBoxContacts(a, b, maxDistance, contacts, rotation);
}

} // namespace Platform
