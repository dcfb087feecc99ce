/*
 * Keeps the object tree consistent while objects move, and answers searches over it. Each link is
 * held twice, as the child's parent_ and as an entry in the parent's children_ or the scene's
 * roots_, so a move has to update both sides. Moves therefore follow an order: tell the world's
 * hooks, leave the old list, enter the new one, then pass the scene down the subtree.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace Platform {

SceneObject::SceneObject(World& world, std::string name)
    : transform_(*this), world_(world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::noteWatchedChange() {
    ++world_.watchedChanges_;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Only the own flag is set here; activeInHierarchy_ is left to the refresh, as an inactive
    // ancestor can keep it false.
    activeSelf_ = active;
    world_.refreshActivity(*this);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    return o;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPlacement) {
    if (newParent == parent_) {
        return;
    }
    // A cycle would make the parent walks in root() and path() endless. isDescendantOf starts at
    // the parent, so the object itself needs its own test.
    if (newParent == this || (newParent != nullptr && newParent->isDescendantOf(*this))) {
        Log::error("Cannot move " + path() + " under its own descendant " + newParent->path());
        return;
    }
    // Read before the links change, since world placement is worked out through the parent chain.
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();

    if (scene_ != nullptr) {
        world_.hooks().noteMoving(*this);
    }
    world_.detachFromParent(*this);
    // With no new parent the object stays in its scene as a root. If it has no scene either, it
    // enters no list.
    Scene* scene = newParent ? newParent->scene_ : scene_;
    parent_ = newParent;
    if (newParent != nullptr) {
        World::placeAmongSiblings(newParent->children_, *this, newParent->children_.size());
    } else if (scene != nullptr) {
        World::placeAmongSiblings(scene->roots_, *this, scene->roots_.size());
    }
    world_.setSceneRecursive(*this, scene);

    transform_.invalidateSubtree();
    if (keepWorldPlacement) {
        // The local scale is what remains after the new parent's: a world scale of 6 under a
        // parent of 2 gives 3.
        const glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        transform_.setLocalScale(scale / parentScale);
    }
    world_.refreshActivity(*this);
}

int SceneObject::siblingIndex() const {
    const std::vector<SceneObject*>* siblings =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (siblings == nullptr) {
        return 0;
    }
    return static_cast<int>(std::find(siblings->begin(), siblings->end(), this) - siblings->begin());
}

void SceneObject::setSiblingIndex(int index) {
    std::vector<SceneObject*>* siblings =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (siblings == nullptr) {
        return;
    }
    world_.hooks().noteMoving(*this);
    siblings->erase(std::find(siblings->begin(), siblings->end(), this));
    const int size = static_cast<int>(siblings->size());
    // The index counts the siblings left after removal. Of four, three remain, so 3 and -1 both
    // mean last.
    const int at = index < 0 || index > size ? size : index;
    World::placeAmongSiblings(*siblings, *this, static_cast<std::size_t>(at));
}

SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const SceneObject* child : current->children_) {
            // The first child with the name is taken and not reconsidered: with two named "Body",
            // "Body/Wheel" looks only in the first. An empty path gives this object itself.
            if (child->name_ == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::markSurviveSceneLoads() {
    SceneObject* top = root();
    Scene& surviving = world_.survivingScene();
    if (top->scene_ == &surviving || top->scene_ == nullptr) {
        return;
    }
    world_.hooks().noteMoving(*top);
    // The object has no parent before or after, so its world placement holds and no transform is
    // invalidated.
    world_.detachFromParent(*top);
    World::placeAmongSiblings(surviving.roots_, *top, surviving.roots_.size());
    world_.setSceneRecursive(*top, &surviving);
}

bool SceneObject::survivesSceneLoads() const {
    return scene_ != nullptr && scene_ == &world_.survivingScene();
}

void SceneObject::attachComponent(std::unique_ptr<Component> component, std::uint8_t hooks, int priority) {
    // The reference outlives the move into components_, and the fields are filled in before the
    // world registers the component.
    Component& added = *component;
    added.object_ = this;
    added.hooks_ = hooks;
    added.priority_ = priority;
    added.sequence_ = componentsAttached_++;
    components_.push_back(std::move(component));
    world_.registerComponent(added);
    world_.refreshComponent(added);
}

} // namespace Platform
