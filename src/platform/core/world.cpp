/*
 * Runs the life of objects and components, from a slot in the handle table through entry into a
 * scene and activation to destruction. A change of activity travels down the tree and turns into
 * created, enabled and disabled hooks on the way. Deferred destruction marks and deactivates at
 * once but only queues a handle; draining the queues later runs the destroyed hooks and frees the
 * memory. Hooks can call back into this code, so flags are set before a hook is invoked and read
 * again after it.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"

namespace Platform {

World* World::current_ = nullptr;

namespace {

std::uint32_t nextWorldSerial() {
    static std::uint32_t made = 0;
    if (++made == 0) {
        ++made; // 0 marks a null handle
    }
    return made;
}

} // namespace

World::World(RoutineScheduler& routines)
    : serial_(nextWorldSerial()), routines_(routines), hooks_(*this), objects_(serial_),
      components_(serial_) {
    assert(current_ == nullptr && "one World at a time");
    auto surviving = std::make_unique<Scene>("SurviveSceneLoads", "", -1);
    surviving->loaded_ = true;
    // This scene stays at the front of the list for the world's whole life: unloadScene empties it
    // but does not erase it.
    scenes_.push_back(std::move(surviving));
    current_ = this;
}

World::~World() {
    // Runs while current_ still names this world, so hooks can reach it through current().
    destroyAll();
    if (current_ == this) {
        current_ = nullptr;
    }
}

void World::destroyAll() {
    while (scenes_.size() > 1) {
        unloadScene(*scenes_.back());
    }
    unloadScene(*scenes_.front());
    // unloadScene has marked it unloaded; objects put there later could not become active without
    // this.
    scenes_.front()->loaded_ = true;
    // What is left are detached trees. Destroying a root frees its descendants too, which leaves
    // null entries to step over, and the size is read each turn as hooks may add objects.
    for (std::size_t i = 0; i < owned_.size(); ++i) {
        if (owned_[i] && owned_[i]->parent_ == nullptr) {
            destroyImmediately(*owned_[i]);
        }
    }
}

World& World::current() {
    assert(current_ != nullptr && "no World exists");
    return *current_;
}

Scene& World::addScene(std::string name, std::string path, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), std::move(path), buildIndex));
    // Scenes are compared by this number and not by their place in the list. It only grows, so
    // unloading one scene leaves the order of the others as it was.
    scenes_.back()->order_ = ++scenesAdded_;
    return *scenes_.back();
}

void World::loadScene(Scene& scene) {
    // Set before the walk, because a root's activity is worked out from it.
    scene.loaded_ = true;
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
        refreshActivity(*scene.roots_[i]);
    }
}

void World::unloadScene(Scene& scene) {
    // Each pass detaches the last root, which shortens the list and ends the loop; roots that
    // hooks add meanwhile are taken as well.
    while (!scene.roots_.empty()) {
        destroyImmediately(*scene.roots_.back());
    }
    scene.loaded_ = false;
    if (activeScene_ == &scene) {
        activeScene_ = nullptr;
    }
    // The erase frees the scene, so the caller's reference is dead afterwards.
    if (&scene != scenes_.front().get()) {
        scenes_.erase(
            std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; }));
    }
}

SceneObject& World::createDetached(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    created.handle_ = objects_.add(&created);
    // The handle's slot index is also the index into owned_, so the array grows to fit it and a
    // reused slot fills its old entry.
    if (owned_.size() <= created.handle_.index) {
        owned_.resize(created.handle_.index + 1);
    }
    owned_[created.handle_.index] = std::move(object);
    ++objectCount_;
    if (parent != nullptr) {
        created.parent_ = parent;
        // Null when the parent is itself detached. Activity is not worked out here; createObject
        // does that after this call.
        created.scene_ = parent->scene_;
        placeAmongSiblings(parent->children_, created, parent->children_.size());
    }
    return created;
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    if (parent == nullptr) {
        SceneObject& created = createDetached(std::move(name));
        Scene* scene = activeScene_ ? activeScene_ : &survivingScene();
        attach(created, *scene);
        return created;
    }
    SceneObject& created = createDetached(std::move(name), parent);
    refreshActivity(created);
    return created;
}

void World::attach(SceneObject& root, Scene& scene, SceneObject* parent) {
    // The object already sits in a scene, so this is a move, and the dispatcher is told while the
    // old place in scene order still holds.
    if (root.scene_ != nullptr) {
        hooks_.noteMoving(root);
    }
    detachFromParent(root);
    root.parent_ = parent;
    std::vector<SceneObject*>& siblings = parent ? parent->children_ : scene.roots_;
    placeAmongSiblings(siblings, root, siblings.size());
    // With a parent given, the parent's scene counts and the scene argument is not used.
    setSceneRecursive(root, parent ? parent->scene_ : &scene);
    // Cached world placements were derived from the old parent.
    root.transform_.invalidateSubtree();
    // Comes last, since it reads the parent and scene set above and may run hooks, which should
    // find the tree in its new place.
    refreshActivity(root);
}

void World::detachFromParent(SceneObject& object) {
    std::vector<SceneObject*>* siblings =
        object.parent_ ? &object.parent_->children_ : (object.scene_ ? &object.scene_->roots_ : nullptr);
    // A root outside every scene is in no sibling list. The object's scene_ is left as it is.
    if (siblings != nullptr) {
        auto at = std::find(siblings->begin(), siblings->end(), &object);
        if (at != siblings->end()) {
            siblings->erase(at);
        }
    }
    object.parent_ = nullptr;
}

void World::placeAmongSiblings(std::vector<SceneObject*>& siblings, SceneObject& object, std::size_t at) {
    // Keys start one step apart; a key squeezed between two neighbours takes the middle, and when no
    // room is left all the siblings are spread out again, in the same order.
    constexpr std::uint64_t step = std::uint64_t{1} << 32;
    // Inserted before its key is known: the neighbours are then at `at - 1` and `at + 1`, and a
    // full spread includes the new object.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), &object);
    const std::uint64_t before = at > 0 ? siblings[at - 1]->siblingKey_ : 0;
    if (at + 1 == siblings.size()) {
        if (before <= std::numeric_limits<std::uint64_t>::max() - step) {
            object.siblingKey_ = before + step;
            return;
        }
    } else if (const std::uint64_t after = siblings[at + 1]->siblingKey_; after - before >= 2) {
        // Neighbours 100 and 110 give 105; with 100 and 101 nothing fits and all keys are spread
        // out.
        object.siblingKey_ = before + (after - before) / 2;
        return;
    }
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        // Counting from one step keeps room below the first sibling.
        siblings[i]->siblingKey_ = (i + 1) * step;
    }
}

bool World::inSceneOrder(const SceneObject& a, const SceneObject& b) {
    assert(a.scene_ != nullptr && b.scene_ != nullptr);
    if (a.scene_ != b.scene_) {
        return a.scene_->order_ < b.scene_->order_;
    }
    const auto depthOf = [](const SceneObject* o) {
        int depth = 0;
        for (; o->parent_ != nullptr; o = o->parent_) {
            ++depth;
        }
        return depth;
    };
    // Climb the deeper one to the other's depth: meeting there, the ancestor comes first; else climb both
    // to the children of their nearest common ancestor (or to the roots) and let the keys decide.
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    // With a at depth 3 and b at depth 1, x climbs two parents and y none, so both stand at depth
    // 1.
    int depthX = depthOf(x);
    int depthY = depthOf(y);
    for (; depthX > depthY; --depthX) {
        x = x->parent_;
    }
    for (; depthY > depthX; --depthY) {
        y = y->parent_;
    }
    // They meet when one object is an ancestor of the other or both are the same. Only a as the
    // true ancestor comes first; an object is not before itself.
    if (x == y) {
        return x == &a && y != &b;
    }
    // Ends at the roots at the latest, where both parents are null, as both objects are in the
    // same scene.
    while (x->parent_ != y->parent_) {
        x = x->parent_;
        y = y->parent_;
    }
    return x->siblingKey_ < y->siblingKey_;
}

void World::setSceneRecursive(SceneObject& object, Scene* scene) {
    object.scene_ = scene;
    for (SceneObject* child : object.children_) {
        setSceneRecursive(*child, scene);
    }
}

void World::registerComponent(Component& component) {
    component.handle_ = components_.add(&component);
}

// Works out activity from the object's own flag, its destroy mark and its parent, or for a root
// from its scene being loaded, then passes a change to its components and after them to its
// children. A root without a scene comes out inactive, which keeps detached trees free of hooks.
// An unchanged result ends the walk here.
void World::refreshActivity(SceneObject& object) {
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_
                                             : (object.scene_ != nullptr && object.scene_->loaded_);
    const bool active = object.activeSelf_ && !object.pendingDestroy_ && parentActive;
    if (active == object.activeInHierarchy_) {
        return;
    }
    // Stored before anything below runs, as components and children read it to work out their own
    // state.
    object.activeInHierarchy_ = active;
    if (!active) {
        routines_.endAllOf(object);
    }
    // Hooks may add components or children while this runs: walk by index and re-read sizes.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        refreshComponent(*object.components_[i]);
        if (object.activeInHierarchy_ != active) {
            return; // a hook changed this object's activity; that change refreshed the rest
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        refreshActivity(*object.children_[i]);
        if (object.activeInHierarchy_ != active) {
            return;
        }
    }
}

void World::refreshComponent(Component& component) {
    SceneObject& object = *component.object_;
    if (!component.created_ && object.activeInHierarchy_ && !component.pendingDestroy_) {
        // Set before the hook, so a refresh from inside it does not run the created hook twice. A
        // disabled component on an active object gets this hook too.
        component.created_ = true;
        HookDispatcher::invoke(component, &Component::onCreated);
    }
    // Worked out after the created hook, which may have disabled the component, deactivated its
    // object or destroyed either.
    const bool live = component.enabled_ && object.activeInHierarchy_ && !component.pendingDestroy_;
    if (live == component.live_) {
        return;
    }
    // Stored before the hook, so a nested refresh compares against the new state.
    component.live_ = live;
    hooks_.noteChanged(component);
    if (live) {
        HookDispatcher::invoke(component, &Component::onEnabled);
        // live_ is read again because the enabled hook may have switched the component off. The
        // other two flags keep a component that is enabled repeatedly from being queued twice.
        if (!component.started_ && !component.startQueued_ && component.live_) {
            hooks_.queueFirstFrame(component);
        }
    } else {
        HookDispatcher::invoke(component, &Component::onDisabled);
    }
}

void World::markPendingDestroy(SceneObject& object) {
    object.pendingDestroy_ = true;
    for (SceneObject* child : object.children_) {
        markPendingDestroy(*child);
    }
}

void World::destroy(SceneObject& object) {
    if (object.pendingDestroy_) {
        return;
    }
    // The whole subtree is marked before any hook runs, so a hook that destroys a descendant
    // returns at once and queues nothing more.
    markPendingDestroy(object);
    // refreshActivity ends routines only when the activity flips, so an object that was already
    // inactive needs this call.
    routines_.endAllOf(object);
    refreshActivity(object);
    // A handle and not a pointer: a scene unload may free the object before the queue is drained.
    destroyQueue_.push_back(object.handle_);
}

void World::destroy(Component& component) {
    if (component.pendingDestroy_) {
        return;
    }
    component.pendingDestroy_ = true;
    // The mark makes the component not live, so a live one gets its disabled hook now; the
    // destroyed hook waits for the queue.
    refreshComponent(component);
    componentDestroyQueue_.push_back(component.handle_);
}

void World::destroyImmediately(SceneObject& object) {
    if (!object.pendingDestroy_) {
        markPendingDestroy(object);
        refreshActivity(object);
    }
    destroyTree(object);
}

void World::destroyTree(SceneObject& object) {
    // Destroyed hooks run first, children before their parent, then the whole tree goes.
    std::vector<SceneObject*> order;
    // A stack walk that lists parents before children. A root R with children A and B is listed R,
    // B, A, and read backwards the hooks run for A, B, R.
    std::vector<SceneObject*> pending{&object};
    while (!pending.empty()) {
        SceneObject* o = pending.back();
        pending.pop_back();
        order.push_back(o);
        for (SceneObject* child : o->children_) {
            pending.push_back(child);
        }
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        routines_.endAllOf(**it);
        for (std::size_t i = 0; i < (*it)->components_.size(); ++i) {
            Component& component = *(*it)->components_[i];
            // Only a component whose created hook ran gets the destroyed hook, and clearing the
            // flag first keeps it to one call.
            if (component.created_) {
                component.created_ = false;
                HookDispatcher::invoke(component, &Component::onDestroyed);
            }
        }
    }
    // Out of the hook lists while the tree still stands: they find entries by scene order.
    for (SceneObject* o : order) {
        for (const auto& component : o->components_) {
            hooks_.forget(*component);
        }
    }
    // Only the top object has to leave a sibling list; the lists below it go with the tree.
    detachFromParent(object);
    freeTree(object);
}

void World::freeTree(SceneObject& object) {
    for (SceneObject* child : object.children_) {
        child->parent_ = nullptr;
        freeTree(*child);
    }
    object.children_.clear();
    // destroyTree ended the routines before the destroyed hooks ran; this ends any begun since,
    // before the memory goes.
    routines_.endAllOf(object);
    for (const auto& component : object.components_) {
        components_.remove(component->handle_);
    }
    const SlotHandle handle = object.handle_;
    objects_.remove(handle);
    --objectCount_;
    // Frees the object, so the reference passed in is dead after this.
    owned_[handle.index].reset();
}

void World::processDestroyQueue() {
    // Destroyed hooks may destroy more; keep going until nothing is left.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // Components are drained before each single object, so those queued by one tree's hooks go
        // before the next tree. Components are taken newest first, objects oldest first.
        while (!componentDestroyQueue_.empty()) {
            const SlotHandle handle = componentDestroyQueue_.back();
            componentDestroyQueue_.pop_back();
            Component* component = components_.resolve(handle);
            // The component already went together with its object.
            if (component == nullptr) {
                continue;
            }
            SceneObject& object = *component->object_;
            if (component->created_) {
                component->created_ = false;
                HookDispatcher::invoke(*component, &Component::onDestroyed);
            }
            hooks_.forget(*component);
            components_.remove(handle);
            auto& list = object.components_;
            // Erasing the entry frees the component, so it comes after the hook, the hook lists
            // and the handle table are done with it.
            list.erase(
                std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; }));
        }
        if (!destroyQueue_.empty()) {
            const SlotHandle handle = destroyQueue_.front();
            // Taken out before the tree is destroyed, since hooks may push more handles onto this
            // queue.
            destroyQueue_.erase(destroyQueue_.begin());
            if (SceneObject* object = objects_.resolve(handle)) {
                destroyTree(*object);
            }
        }
    }
}

} // namespace Platform
