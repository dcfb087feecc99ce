/*
 * Hands out instances of templates and takes them back, with one record for each instance it made.
 * Spawning reuses a put-away record of the same template or instantiates a new object; despawning
 * marks the record and deactivates the object. A delayed despawn waits in a routine and acts only
 * if the record's use count is still the one it started with. Records of destroyed objects linger
 * until the next spawn clears them.
 */
#include "platform/animation/object_pool.h"

#include <string>

#include "platform/content/instantiate.h"
#include "platform/content/template_ref.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Platform {

ObjectPool& ObjectPool::current() {
    World& world = World::current();
    return of(world.activeScene() != nullptr ? *world.activeScene() : world.survivingScene());
}

ObjectPool& ObjectPool::of(Scene& scene) {
    // Only root objects are searched, and one about to be destroyed is passed over, so a new pool
    // is made rather than a dying one returned.
    for (SceneObject* root : scene.roots()) {
        if (!root->isPendingDestroy()) {
            if (ObjectPool* pool = root->getComponent<ObjectPool>()) {
                return *pool;
            }
        }
    }
    World& world = World::current();
    SceneObject& holder = world.createDetached("ObjectPool");
    ObjectPool& pool = *holder.addComponent<ObjectPool>();
    world.attach(holder, scene);
    return pool;
}

// The pointer leads into `instances_`, so it must not be kept across a spawn, which may erase or
// add records.
ObjectPool::Instance* ObjectPool::find(const SceneObject& instance) {
    for (Instance& kept : instances_) {
        if (kept.object.get() == &instance) {
            return &kept;
        }
    }
    return nullptr;
}

SceneObject* ObjectPool::spawn(const TemplateRef& source, const glm::vec3& position,
                               const glm::quat& rotation) {
    if (!source) {
        Log::error("ObjectPool cannot spawn " +
                   (source.path().empty() ? std::string("an empty template reference") : source.path()) +
                   ": no template is loaded there");
        return nullptr;
    }
    return &spawn(*source.get(), position, rotation);
}

SceneObject& ObjectPool::spawn(const SceneObject& source, const glm::vec3& position,
                               const glm::quat& rotation) {
    // Clearing dead records first lets the loop below dereference each object without a null
    // check.
    std::erase_if(instances_, [](const Instance& kept) {
        const SceneObject* object = kept.object.get();
        return object == nullptr || object->isPendingDestroy();
    });
    for (Instance& kept : instances_) {
        if (kept.putAway && kept.source == source.handle()) {
            SceneObject& reused = *kept.object.get();
            // The record is finished before activation, whose hooks may spawn again: they cannot
            // be given this instance, and `kept` is not used once the list may have grown. The
            // higher count also cancels delayed despawns from the earlier use.
            kept.putAway = false;
            ++kept.use;
            reused.transform().setPositionAndRotation(position, rotation);
            reused.setActive(true);
            return reused;
        }
    }
    SceneObject& made = instantiate(source, position, rotation, &object());
    // The hooks that ran inside instantiate may have spawned more; this one is recorded after them.
    instances_.push_back({ObjectRef(&made), source.handle()});
    return made;
}

void ObjectPool::despawn(SceneObject& instance) {
    Instance* kept = find(instance);
    if (kept == nullptr) {
        warnNotSpawned(instance);
        instance.setActive(false);
        return;
    }
    if (kept->putAway) {
        return;
    }
    // Marked before deactivating, so a despawn of the same instance set off by that step returns
    // at the check above.
    kept->putAway = true;
    instance.setActive(false);
    // Moved elsewhere while in use: back under the pool, so it goes with the pool's scene.
    if (instance.parent() != &object()) {
        instance.setParent(&object(), false);
    }
}

void ObjectPool::despawn(SceneObject& instance, float seconds) {
    const Instance* kept = find(instance);
    if (kept == nullptr) {
        warnNotSpawned(instance);
    }
    // Use counts start at 1, so 0 stands for an instance without a record.
    startRoutine(despawnLater(ObjectRef(&instance), kept != nullptr ? kept->use : 0, seconds));
}

// An instance spawned with count 1 and due in 5 seconds may be put away and spawned again at 3;
// its count is then 2, and the routine leaves it alone. It holds an ObjectRef because the object
// may be gone after the wait.
Routine ObjectPool::despawnLater(ObjectRef instance, std::uint32_t use, float seconds) {
    co_await WaitForSeconds(seconds);
    SceneObject* object = instance.get();
    if (object == nullptr || object->isPendingDestroy()) {
        co_return;
    }
    // Looked up afresh, since the list may have changed during the wait. The warning for an
    // instance without a record was already given when the delay began.
    const Instance* kept = find(*object);
    if (kept == nullptr) {
        object->setActive(false);
    } else if (kept->use == use) {
        despawn(*object);
    }
}

void ObjectPool::warnNotSpawned(const SceneObject& instance) const {
    Log::warning("ObjectPool of " + object().scene()->name() + " did not spawn " + instance.path() +
                 "; it is only deactivated");
}

} // namespace Platform
