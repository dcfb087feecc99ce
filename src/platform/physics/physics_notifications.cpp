#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigid_body.h"

namespace Platform {

namespace {

// The objects that hear about a collider: its own and, when different, its body's.
struct Listeners {
    SceneObject* objects[2] = {nullptr, nullptr};
};

Listeners listenersOf(const Collider& collider) {
    Listeners listeners;
    listeners.objects[0] = &collider.object();
    const RigidBody* body = collider.attachedRigidBody();
    if (body != nullptr && &body->object() != &collider.object()) {
        listeners.objects[1] = &body->object();
    }
    return listeners;
}

// Tells the object's components whose type hears the notification; told is scratch space kept from
// call to call.
template <class Call>
void tellObject(SceneObject& object, std::uint8_t notification, std::vector<Component*>& told,
                const Call& call) {
    // A listener may add or remove components; the ones present now are told.
    told.clear();
    for (const auto& component : object.components()) {
        if (component->hears(notification) && !component->isPendingDestroy()) {
            told.push_back(component.get());
        }
    }
    for (Component* component : told) {
        if (!object.activeInHierarchy()) {
            return;
        }
        try {
            call(*component);
        } catch (const std::exception& e) {
            Log::error("Physics notification of " + object.path() + " failed: " + e.what());
        } catch (...) {
            Log::error("Physics notification of " + object.path() + " failed");
        }
    }
}

} // namespace

// Tells the side of collider (registered as serial) about other, while it is that registration.
template <class Call>
void PhysicsWorld::Impl::tell(Collider& collider, std::uint32_t serial, std::uint8_t notification,
                              const Call& call) {
    if (collider.record_ == nullptr || collider.record_->serial != serial) {
        return;
    }
    const Listeners listeners = listenersOf(collider);
    for (SceneObject* object : listeners.objects) {
        if (object != nullptr && object->activeInHierarchy()) {
            tellObject(*object, notification, told, call);
        }
    }
}

namespace {

Collision collisionWith(Collider& other, const std::vector<ContactPoint>& contacts, bool flipNormals) {
    Collision collision;
    collision.collider = &other;
    collision.object = &other.object();
    collision.contacts = contacts;
    if (flipNormals) {
        for (ContactPoint& point : collision.contacts) {
            point.normal = -point.normal;
        }
    }
    return collision;
}

} // namespace

// In order: "left" for pairs ended by a collider leaving the world, then this step's left, entered
// and stayed trigger pairs, then the collisions that began; within each, by pair (the order the
// colliders joined the world), the earlier collider's side first.
void PhysicsWorld::Impl::deliver() {
    World& world = World::current();
    for (std::size_t i = 0; i < notifications.size(); ++i) {
        const Notification& notification = notifications[i];
        auto* first = static_cast<Collider*>(world.resolveComponent(notification.first));
        auto* second = static_cast<Collider*>(world.resolveComponent(notification.second));
        if (first == nullptr || second == nullptr) {
            continue; // a side was destroyed before it could be told
        }
        switch (notification.kind) {
        case Notification::Kind::TriggerLeft:
            tell(*first, notification.firstSerial, HearsTriggerLeft,
                 [&](Component& c) { c.onTriggerLeft(*second); });
            tell(*second, notification.secondSerial, HearsTriggerLeft,
                 [&](Component& c) { c.onTriggerLeft(*first); });
            break;
        case Notification::Kind::TriggerEntered:
            tell(*first, notification.firstSerial, HearsTriggerEntered,
                 [&](Component& c) { c.onTriggerEntered(*second); });
            tell(*second, notification.secondSerial, HearsTriggerEntered,
                 [&](Component& c) { c.onTriggerEntered(*first); });
            break;
        case Notification::Kind::TriggerStayed:
            tell(*first, notification.firstSerial, HearsTriggerStayed,
                 [&](Component& c) { c.onTriggerStayed(*second); });
            tell(*second, notification.secondSerial, HearsTriggerStayed,
                 [&](Component& c) { c.onTriggerStayed(*first); });
            break;
        case Notification::Kind::Collision: {
            const Collision forFirst = collisionWith(*second, notification.contacts, false);
            tell(*first, notification.firstSerial, HearsCollision,
                 [&](Component& c) { c.onCollision(forFirst); });
            const Collision forSecond = collisionWith(*first, notification.contacts, true);
            tell(*second, notification.secondSerial, HearsCollision,
                 [&](Component& c) { c.onCollision(forSecond); });
            break;
        }
        }
    }
    notifications.clear();
    transformsMayHaveMoved = true;
}

} // namespace Platform
