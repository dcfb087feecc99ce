#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/refs.h"

namespace Platform {

class Scene;
class TemplateRef;

// Keeps instances of templates for reuse, so that cars, pedestrians and effects are not made and
// destroyed all the time. One pool per loaded scene, made on first use as a root object named
// "ObjectPool"; its instances live under it and go with the scene.
//
// An instance is either in use (spawned) or put away (despawned: inactive, waiting for the next
// spawn of its template). Hiding an instance in use does not put it away.
class ObjectPool final : public Component {
public:
    // The pool of the active scene (of the surviving scene while none is active).
    static ObjectPool& current();
    static ObjectPool& of(Scene& scene);

    // A put-away instance of the template, else a new one; placed at the world position and rotation
    // before it is activated, so its hooks see where it is. Null, logged, for an empty reference.
    SceneObject* spawn(const TemplateRef& source, const glm::vec3& position, const glm::quat& rotation);
    // The same from a template root (or any object) held directly.
    SceneObject& spawn(const SceneObject& source, const glm::vec3& position, const glm::quat& rotation);

    // Puts the instance away now: deactivated and kept for reuse.
    void despawn(SceneObject& instance);
    // After `seconds` of game time; not if the instance was put away and spawned again meanwhile.
    void despawn(SceneObject& instance, float seconds);

private:
    struct Instance {
        ObjectRef object;
        SlotHandle source;     // the template root it was made from
        std::uint32_t use = 1; // counts spawns, so a late despawn knows whether it is still meant
        bool putAway = false;
    };

    Instance* find(const SceneObject& instance);
    void warnNotSpawned(const SceneObject& instance) const;
    Routine despawnLater(ObjectRef instance, std::uint32_t use, float seconds);

    std::vector<Instance> instances_;
};

} // namespace Platform
