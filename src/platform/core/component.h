#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Platform {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// Which hooks a component type overrides; the dispatcher only lists components for hooks they have.
enum HookBits : std::uint8_t {
    HookPhysicsStep = 1 << 0,
    HookFrame = 1 << 1,
    HookLateFrame = 1 << 2,
};

// Which physics notifications a component type overrides; the others are not worth a call.
enum NotificationBits : std::uint8_t {
    HearsTriggerEntered = 1 << 0,
    HearsTriggerStayed = 1 << 1,
    HearsTriggerLeft = 1 << 2,
    HearsCollision = 1 << 3,
};

// A behaviour or a piece of data attached to a scene object.
//
// Hook order for one component: created (the first time its object is active), enabled, first
// frame (once, before its first frame or physics step), then every physics step / every frame /
// late in the frame while it is active and enabled, disabled, destroyed. Trigger and collision
// notifications reach enabled and disabled components of an active object alike.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    SlotHandle handle() const { return handle_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const { return live_; }
    // Destroyed and waiting for the end of the frame to go: lookups no longer find it.
    bool isPendingDestroy() const { return pendingDestroy_; }
    // Whether its type overrides any of the notifications (NotificationBits).
    bool hears(std::uint8_t notifications) const { return (hears_ & notifications) != 0; }

    // Routines run on this component's object and end with it.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle routine);
    void restartRoutine(RoutineHandle routine);
    void stopAllRoutines();

    template <class T> T* getComponent() const;

    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onFirstFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onTriggerEntered(Collider& /*other*/) {}
    virtual void onTriggerStayed(Collider& /*other*/) {}
    virtual void onTriggerLeft(Collider& /*other*/) {}
    virtual void onCollision(const Collision& /*collision*/) {}

private:
    friend class SceneObject;
    friend class World;
    friend class HookDispatcher;

    SceneObject* object_ = nullptr;
    SlotHandle handle_;
    std::int32_t priority_ = 0;
    std::uint32_t sequence_ = 0; // its place among its object's components
    std::uint8_t hooks_ = 0;
    std::uint8_t listed_ = 0; // the hook lists that hold it (HookBits)
    std::uint8_t hears_ = 0;  // NotificationBits
    bool changeQueued_ = false;
    bool moved_ = false; // its object moved in scene order since its lists were last brought up to date
    bool enabled_ = true;
    bool live_ = false;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool pendingDestroy_ = false;
};

namespace detail {

template <class T>
concept DeclaresPriority = requires {
    { T::executionPriority } -> std::convertible_to<int>;
};

} // namespace detail

// Lower runs first; components of equal priority run in scene order. A type declares
// `static constexpr int executionPriority = ...;` when some manager must run before the rest.
template <class T> constexpr int executionPriorityOf() {
    if constexpr (detail::DeclaresPriority<T>) {
        return T::executionPriority;
    } else {
        return 0;
    }
}

// A hook is listed for a type only when the type (or a base between it and Component) overrides it.
template <class T> constexpr std::uint8_t hookBitsOf() {
    std::uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>) {
        bits |= HookPhysicsStep;
    }
    if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) {
        bits |= HookFrame;
    }
    if constexpr (!std::is_same_v<decltype(&T::onLateFrame), void (Component::*)()>) {
        bits |= HookLateFrame;
    }
    return bits;
}

// A notification is told to a type only when the type (or a base between it and Component) overrides it.
template <class T> constexpr std::uint8_t notificationBitsOf() {
    std::uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEntered), void (Component::*)(Collider&)>) {
        bits |= HearsTriggerEntered;
    }
    if constexpr (!std::is_same_v<decltype(&T::onTriggerStayed), void (Component::*)(Collider&)>) {
        bits |= HearsTriggerStayed;
    }
    if constexpr (!std::is_same_v<decltype(&T::onTriggerLeft), void (Component::*)(Collider&)>) {
        bits |= HearsTriggerLeft;
    }
    if constexpr (!std::is_same_v<decltype(&T::onCollision), void (Component::*)(const Collision&)>) {
        bits |= HearsCollision;
    }
    return bits;
}

// The component as a T, or null. A final component class is matched by its exact type, which is a
// comparison of type identities rather than the walk of the class graph a dynamic_cast makes (most of
// the cost of looking a car up from its collider).
template <class T> T* componentAs(Component* component) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
        return component != nullptr && typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

} // namespace Platform
