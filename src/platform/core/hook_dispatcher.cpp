#include "platform/core/hook_dispatcher.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Platform {

void HookDispatcher::invoke(Component& component, void (Component::*hook)()) {
    try {
        (component.*hook)();
    } catch (const std::exception& e) {
        reportFailure(component, &e);
    } catch (...) {
        reportFailure(component, nullptr);
    }
}

void HookDispatcher::reportFailure(Component& component, const std::exception* failure) {
    Log::error("Hook of " + component.object().path() + " failed" +
               (failure ? std::string(": ") + failure->what() : std::string()));
}

bool HookDispatcher::runsBefore(const Component* a, const Component* b) {
    if (a->priority_ != b->priority_) {
        return a->priority_ < b->priority_;
    }
    if (a->object_ == b->object_) {
        return a->sequence_ < b->sequence_;
    }
    return World::inSceneOrder(*a->object_, *b->object_);
}

void HookDispatcher::noteChanged(Component& component) {
    if (component.hooks_ == 0 || component.changeQueued_) {
        return; // in no list, or looked at again before the next pass anyway
    }
    component.changeQueued_ = true;
    changed_.push_back(component.handle());
}

void HookDispatcher::noteMoving(SceneObject& object) {
    // Only listed components have a place to lose; the rest find theirs when they are listed.
    for (const auto& owned : object.components()) {
        Component& component = *owned;
        if (component.listed_ == 0) {
            continue;
        }
        for (HookList* list : {&physics_, &frame_, &late_}) {
            if ((component.listed_ & list->bit) == 0) {
                continue;
            }
            if (list->running) {
                list->stale = true; // it keeps its old place in this pass, as the pass began with it
            } else {
                remove(*list, component);
            }
        }
        component.moved_ = true;
        noteChanged(component);
    }
    for (SceneObject* child : object.children()) {
        noteMoving(*child);
    }
}

void HookDispatcher::forget(Component& component) {
    for (HookList* list : {&physics_, &frame_, &late_}) {
        if (component.listed_ & list->bit) {
            remove(*list, component);
        }
    }
    std::replace(firstFrameBatch_.begin(), firstFrameBatch_.end(), &component,
                 static_cast<Component*>(nullptr));
}

void HookDispatcher::queueFirstFrame(Component& component) {
    component.startQueued_ = true;
    firstFrameQueue_.push_back(component.handle());
}

void HookDispatcher::runPendingFirstFrames() {
    // First-frame hooks may create objects whose own first frame then follows in this same pass.
    while (!firstFrameQueue_.empty()) {
        // The batch runs in the same order as every other hook: priority, then scene order.
        firstFrameBatch_.clear();
        for (const SlotHandle handle : firstFrameQueue_) {
            if (Component* component = world_.resolveComponent(handle)) {
                if (component->live_ && !component->started_) {
                    firstFrameBatch_.push_back(component);
                }
                component->startQueued_ = false; // one not run now is queued again when next enabled
            }
        }
        firstFrameQueue_.clear();
        std::sort(firstFrameBatch_.begin(), firstFrameBatch_.end(), runsBefore);
        for (std::size_t i = 0; i < firstFrameBatch_.size(); ++i) {
            Component* component = firstFrameBatch_[i];
            if (component == nullptr || !component->live_ || component->started_) {
                continue;
            }
            component->started_ = true;
            noteChanged(*component);
            invoke(*component, &Component::onFirstFrame);
        }
        firstFrameBatch_.clear();
    }
}

void HookDispatcher::applyChanges() {
    // Each reported component is put right in every list: taken out where it no longer belongs, put in
    // at its place where it now does.
    for (const SlotHandle handle : changed_) {
        Component* component = world_.resolveComponent(handle);
        if (component == nullptr) {
            continue;
        }
        component->changeQueued_ = false;
        component->moved_ = false;
        const std::uint8_t wanted = component->live_ && component->started_ ? component->hooks_ : 0;
        for (HookList* list : {&physics_, &frame_, &late_}) {
            const bool listed = (component->listed_ & list->bit) != 0;
            const bool wants = (wanted & list->bit) != 0;
            if (wants && !listed) {
                insert(*list, *component);
            } else if (listed && !wants) {
                remove(*list, *component);
            }
        }
    }
    changed_.clear();
}

void HookDispatcher::insert(HookList& list, Component& component) {
    assert(!list.running);
    list.entries.insert(std::upper_bound(list.entries.begin(), list.entries.end(), &component, runsBefore),
                        &component);
    component.listed_ |= list.bit;
}

void HookDispatcher::remove(HookList& list, Component& component) {
    component.listed_ &= static_cast<std::uint8_t>(~list.bit);
    if (list.running) {
        // The pass goes on by index: leave a hole, closed when the pass ends.
        std::replace(list.entries.begin(), list.entries.end(), &component, static_cast<Component*>(nullptr));
        list.stale = true;
        return;
    }
    // Outside a pass every entry sits at its place, so the search finds it.
    const auto at = std::lower_bound(list.entries.begin(), list.entries.end(), &component, runsBefore);
    assert(at != list.entries.end() && *at == &component);
    list.entries.erase(at);
}

void HookDispatcher::dropStaleEntries(HookList& list) {
    if (!list.stale) {
        return;
    }
    list.stale = false;
    // Holes, and components that moved during the pass: those are listed again at their new place.
    std::erase_if(list.entries, [&](Component* component) {
        if (component == nullptr) {
            return true;
        }
        if (component->moved_) {
            component->listed_ &= static_cast<std::uint8_t>(~list.bit);
            return true;
        }
        return false;
    });
}

} // namespace Platform
