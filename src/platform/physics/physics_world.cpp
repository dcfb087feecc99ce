/*
 * Keeps the one current world in a static pointer and hands stepping and delivery to Impl.
 */
#include "platform/physics/physics_world.h"

#include <cassert>

#include "platform/core/log.h"
#include "platform/physics/physics_world_impl.h"

namespace Platform {

PhysicsWorld* PhysicsWorld::current_ = nullptr;

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {
    if (current_ != nullptr) {
        // Components know one world; a second one stays empty.
        Log::error("More than 1 physics world! The first one stays current.");
        // With NDEBUG defined the constructor goes on to return, leaving impl_ built but nothing
        // adopted.
        assert(current_ == nullptr);
        return;
    }
    current_ = this;
    impl_->adoptExisting();
}

PhysicsWorld::~PhysicsWorld() {
    // A second world going away must not unregister the first.
    if (current_ == this) {
        current_ = nullptr;
    }
    // When the current world goes, its teardown runs with current() already null.
    impl_.reset();
}

PhysicsWorld* PhysicsWorld::current() {
    return current_;
}

const PhysicsSettings& PhysicsWorld::settings() const {
    return impl_->settings;
}

void PhysicsWorld::simulate(float step) {
    impl_->simulate(step);
}

void PhysicsWorld::deliverNotifications() {
    impl_->deliver();
}

} // namespace Platform
