#pragma once

#include <unordered_map>

#include "platform/physics/bullet_headers.h"

namespace Platform {

// Bullet's velocities of a kinematic body from how its pose moved over a step, the turn from its
// rotations worked out once per pair of rotations: a tram's cart on a straight keeps its rotation
// step after step, and finding the turn between two rotations (through a quaternion) is most of the work.
// The turn is a function of the two rotations and the step alone, so each body keeps the last one
// Bullet worked out, and reuses it while the rotations it was worked out for are the same bit for bit.
class KinematicVelocities {
public:
    // What btRigidBody::saveKinematicState does for the body.
    void save(btRigidBody& body, btScalar step);
    void forget(const btRigidBody& body) { turns_.erase(&body); }

private:
    struct Turn {
        btMatrix3x3 from;
        btMatrix3x3 to;
        btScalar step = 0;
        btVector3 angularVelocity;
    };

    std::unordered_map<const btRigidBody*, Turn> turns_;
};

} // namespace Platform
