#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/hook_dispatcher.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/slot_table.h"

namespace Platform {

class RoutineScheduler;

// Owns every scene object, every component and the loaded scenes; keeps activity, hooks and
// deferred destruction consistent.
//
// Objects made while a frame runs: their created and enabled hooks run inside the call that makes
// them; their first-frame hook runs at the next first-frame point (the start of the next physics step
// or the frame's first-frame pass, whichever comes first); every-frame, physics and late hooks follow
// only after that. An object being destroyed gets no more hooks but disabled and destroyed; its memory
// goes at the end of the frame, so raw pointers stay valid until then, while its routines end at once.
class World {
public:
    explicit World(RoutineScheduler& routines);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One world lives at a time: its engine's.
    static World& current();
    // The live world of this serial (a handle's world); null once that world is gone.
    static World* find(std::uint32_t serial) {
        return current_ != nullptr && current_->serial_ == serial ? current_ : nullptr;
    }

    // Scenes. The survive-scene-loads scene comes first in scene order.
    Scene& survivingScene() { return *scenes_.front(); }
    Scene& addScene(std::string name, std::string path, int buildIndex);
    // Marks the scene loaded and activates its roots.
    void loadScene(Scene& scene);
    // Destroys the scene's objects at once and forgets the scene.
    void unloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* activeScene() const { return activeScene_; }
    void setActiveScene(Scene* scene) { activeScene_ = scene; }

    // A new object at the root of the active scene, or under parent when given.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // A new object outside every scene: never active, no hooks. Templates and loaders build here.
    SceneObject& createDetached(std::string name, SceneObject* parent = nullptr);
    // Puts a detached tree into a scene (at its roots or under parent); hooks run as it activates.
    void attach(SceneObject& detachedRoot, Scene& scene, SceneObject* parent = nullptr);

    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Right now, hooks included; for scene unloads and for trees that never entered a scene.
    void destroyImmediately(SceneObject& object);
    void processDestroyQueue();
    // Every object of every scene and every detached tree, hooks included.
    void destroyAll();

    // Null for a destroyed occupant and for a handle another world made.
    SceneObject* resolve(SlotHandle handle) const { return objects_.resolve(handle); }
    Component* resolveComponent(SlotHandle handle) const { return components_.resolve(handle); }

    // Pre-order over the loaded scenes, the surviving scene first.
    template <class Visit> void forEachObject(Visit&& visit, bool includeInactive = false) const;
    template <class T> std::vector<T*> findAllActive() const;
    template <class T> T* findFirstActive() const;

    // Whether a comes before b in scene order: pre-order over the object tree, scenes in load order. Both
    // sit in a scene. Costs the depth of the two objects, not the size of the tree.
    static bool inSceneOrder(const SceneObject& a, const SceneObject& b);

    HookDispatcher& hooks() { return hooks_; }
    std::size_t objectCount() const { return objectCount_; }
    // Tells this world from every other one made in this process; every handle it makes carries it.
    // Handles kept in statics outlive a world, and the next world reuses their slot numbers.
    std::uint32_t serial() const { return serial_; }

    // Moves on with every change of a watched object's layer or world placement
    // (SceneObject::watchPlacement).
    std::uint64_t watchedChanges() const { return watchedChanges_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class HookDispatcher;

    void registerComponent(Component& component);
    void refreshActivity(SceneObject& object);
    void refreshComponent(Component& component);
    void detachFromParent(SceneObject& object);
    // Puts object among siblings at `at` with a sibling key between its neighbours'.
    static void placeAmongSiblings(std::vector<SceneObject*>& siblings, SceneObject& object, std::size_t at);
    void setSceneRecursive(SceneObject& object, Scene* scene);
    void markPendingDestroy(SceneObject& object);
    void destroyTree(SceneObject& object);
    void freeTree(SceneObject& object);
    template <class Visit> static bool visitTree(SceneObject& object, Visit& visit, bool includeInactive);

    static World* current_;

    std::uint32_t serial_;
    RoutineScheduler& routines_;
    HookDispatcher hooks_;
    SlotTable<SceneObject> objects_;
    SlotTable<Component> components_;
    std::vector<std::unique_ptr<SceneObject>> owned_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    std::vector<SlotHandle> destroyQueue_;
    std::vector<SlotHandle> componentDestroyQueue_;
    std::size_t objectCount_ = 0;
    std::uint64_t scenesAdded_ = 0;
    std::uint64_t watchedChanges_ = 0;
};

template <class Visit> bool World::visitTree(SceneObject& object, Visit& visit, bool includeInactive) {
    if (!includeInactive && !object.activeInHierarchy()) {
        return false;
    }
    if (visit(object)) {
        return true;
    }
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        if (visitTree(*object.children()[i], visit, includeInactive)) {
            return true;
        }
    }
    return false;
}

// visit(SceneObject&) returns true to stop the walk.
template <class Visit> void World::forEachObject(Visit&& visit, bool includeInactive) const {
    for (const auto& scene : scenes_) {
        if (!scene->isLoaded()) {
            continue;
        }
        for (std::size_t i = 0; i < scene->roots().size(); ++i) {
            if (visitTree(*scene->roots()[i], visit, includeInactive)) {
                return;
            }
        }
    }
}

template <class T> std::vector<T*> World::findAllActive() const {
    std::vector<T*> found;
    forEachObject([&](SceneObject& object) {
        for (const auto& component : object.components()) {
            if (T* match = componentAs<T>(component.get()); match && component->isActiveAndEnabled()) {
                found.push_back(match);
            }
        }
        return false;
    });
    return found;
}

template <class T> T* World::findFirstActive() const {
    T* found = nullptr;
    forEachObject([&](SceneObject& object) {
        for (const auto& component : object.components()) {
            if (T* match = componentAs<T>(component.get()); match && component->isActiveAndEnabled()) {
                found = match;
                return true;
            }
        }
        return false;
    });
    return found;
}

} // namespace Platform
