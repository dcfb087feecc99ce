#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace Platform {

class Scene;
class World;

// A node of a scene: name, tag, layer, active flag, transform, ordered children and components.
// Objects are made and destroyed through the World; other code keeps ObjectRef handles to them.
class alignas(64) SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    SlotHandle handle() const { return handle_; }
    World& world() const { return world_; }
    Scene* scene() const { return scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        layer_ = layer;
        if (placementWatched_) {
            noteWatchedChange();
        }
    }
    // While watched, every change of this object's layer or world placement (its transform's change
    // serial moving on) moves its world's watchedChanges() on: a watcher of a few objects among many
    // compares one count instead of reading each of them. Each watch ends with an unwatch.
    void watchPlacement() {
        ++placementWatchers_;
        placementWatched_ = true;
    }
    void unwatchPlacement() {
        --placementWatchers_;
        placementWatched_ = placementWatchers_ != 0;
    }

    bool activeSelf() const { return activeSelf_; }
    // Own flag and every ancestor's, in a loaded scene, and not being destroyed.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isPendingDestroy() const { return pendingDestroy_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    const std::vector<SceneObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // Moves this object under newParent (nullptr: to its scene's roots), keeping its world placement
    // (keepWorldPlacement) or its local one.
    void setParent(SceneObject* newParent, bool keepWorldPlacement = true);
    bool isDescendantOf(const SceneObject& ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(-1); }
    // Finds a descendant by a path of child names, "Body/Wheel"; direct children for a single name.
    SceneObject* findChild(std::string_view path) const;
    // Path of names from the scene root, "Lanes/Lane1/NearEnd".
    std::string path() const;

    // Keeps this object's root and its subtree alive across scene loads.
    void markSurviveSceneLoads();
    bool survivesSceneLoads() const;

    template <class T, class... Args> T* addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // This object first, then descendants in scene order; inactive ones only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T> T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class RoutineScheduler;
    friend class Scene;
    friend class Transform;

    void noteWatchedChange();
    void attachComponent(std::unique_ptr<Component> component, std::uint8_t hooks, int priority);
    template <class T, class Visit> bool visitInChildren(bool includeInactive, Visit&& visit) const;

    // What a physics step reads of every body and collider, on the object's first cache line with
    // the head of its transform (transform.h).
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool placementWatched_ = false;
    SceneObject* parent_ = nullptr;
    Transform transform_;

    World& world_;
    SlotHandle handle_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::uint32_t routineCount_ = 0;
    std::uint32_t placementWatchers_ = 0;
    // Orders this object among its siblings (World::inSceneOrder); only the order of keys matters.
    std::uint64_t siblingKey_ = 0;
    std::uint32_t componentsAttached_ = 0; // numbers the components in attachment order
    Scene* scene_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args> T* SceneObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    added->hears_ = notificationBitsOf<T>();
    attachComponent(std::move(component), hookBitsOf<T>(), executionPriorityOf<T>());
    return added;
}

template <class T> T* SceneObject::getComponent() const {
    for (const auto& component : components_) {
        if (!component->pendingDestroy_) {
            if (T* match = componentAs<T>(component.get())) {
                return match;
            }
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (T* match = componentAs<T>(component.get()); match && !component->pendingDestroy_) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T, class Visit> bool SceneObject::visitInChildren(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeInHierarchy_) {
        return false;
    }
    for (const auto& component : components_) {
        if (T* match = componentAs<T>(component.get()); match && !component->pendingDestroy_) {
            if (visit(match)) {
                return true;
            }
        }
    }
    for (const SceneObject* child : children_) {
        if (child->visitInChildren<T>(includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

template <class T> T* SceneObject::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    visitInChildren<T>(includeInactive, [&](T* match) {
        found = match;
        return true;
    });
    return found;
}

template <class T> std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    visitInChildren<T>(includeInactive, [&](T* match) {
        found.push_back(match);
        return false;
    });
    return found;
}

template <class T> T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (T* match = o->getComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T> T* Component::getComponent() const {
    return object_->getComponent<T>();
}

} // namespace Platform
