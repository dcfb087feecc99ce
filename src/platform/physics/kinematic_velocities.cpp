#include "platform/physics/kinematic_velocities.h"

#include <cstring>

namespace Platform {

namespace {

// Bit for bit: an equal rotation worked out again from a different one may differ by rounding.
bool sameRotation(const btMatrix3x3& a, const btMatrix3x3& b) {
    for (int row = 0; row < 3; ++row) {
        if (std::memcmp(&a[row], &b[row], 3 * sizeof(btScalar)) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

void KinematicVelocities::save(btRigidBody& body, btScalar step) {
    const btTransform& from = body.getInterpolationWorldTransform();
    const btTransform& to = body.getWorldTransform();
    const auto known = turns_.find(&body);
    if (step == 0 || body.getMotionState() != nullptr || known == turns_.end() ||
        known->second.step != step || !sameRotation(known->second.from, from.getBasis()) ||
        !sameRotation(known->second.to, to.getBasis())) {
        Turn& turn = turns_[&body];
        turn.from = from.getBasis();
        turn.to = to.getBasis();
        turn.step = step;
        body.saveKinematicState(step);
        turn.angularVelocity = body.getAngularVelocity();
        return;
    }
    // As btTransformUtil::calculateVelocity has it, and the rest as Bullet keeps it.
    const btVector3 linear = (to.getOrigin() - from.getOrigin()) / step;
    const btVector3& angular = known->second.angularVelocity;
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    body.setInterpolationLinearVelocity(linear);
    body.setInterpolationAngularVelocity(angular);
    body.setInterpolationWorldTransform(to);
}

} // namespace Platform
