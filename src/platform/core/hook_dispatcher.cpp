#include "platform/core/hook_dispatcher.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Platform {

void HookDispatcher::invoke(Component& component, void (Component::*hook)()) {
    try {
        (component.*hook)();
    } catch (const std::exception& e) {
        Log::error("Hook of " + component.object().path() + " failed: " + e.what());
    } catch (...) {
        Log::error("Hook of " + component.object().path() + " failed");
    }
}

void HookDispatcher::queueFirstFrame(Component& component) {
    component.startQueued_ = true;
    firstFrameQueue_.push_back(component.handle());
}

void HookDispatcher::runPendingFirstFrames() {
    // First-frame hooks may create objects whose own first frame then follows in this same pass.
    while (!firstFrameQueue_.empty()) {
        // The batch runs in the same order as every other hook: priority, then scene order.
        orderedFirst_.clear();
        std::uint32_t order = 0;
        world_.forEachObject([&](SceneObject& object) {
            for (const auto& owned : object.components()) {
                Component* component = owned.get();
                if (component->startQueued_ && component->live_ && !component->started_) {
                    orderedFirst_.push_back({component->priority_, order++, component});
                }
            }
            return false;
        });
        for (const SlotHandle handle : firstFrameQueue_) {
            if (Component* component = world_.resolveComponent(handle)) {
                component->startQueued_ = false; // one not run now is queued again when next enabled
            }
        }
        firstFrameQueue_.clear();
        sortByPriority(orderedFirst_);
        for (const Ordered& entry : orderedFirst_) {
            Component* component = entry.component;
            if (!component->live_ || component->started_) {
                continue;
            }
            component->started_ = true;
            dirty_ = true;
            invoke(*component, &Component::onFirstFrame);
        }
    }
}

void HookDispatcher::run(std::uint8_t /*bit*/, std::vector<Component*>& list, void (Component::*hook)()) {
    if (dirty_) {
        rebuild();
    }
    // Components disabled or destroyed earlier in this pass are skipped; their memory lives to the frame's
    // end.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i];
        if (component->live_) {
            invoke(*component, hook);
        }
    }
}

void HookDispatcher::rebuild() {
    dirty_ = false;
    orderedPhysics_.clear();
    orderedFrame_.clear();
    orderedLate_.clear();
    std::uint32_t order = 0;
    world_.forEachObject([&](SceneObject& object) {
        for (const auto& owned : object.components()) {
            Component* component = owned.get();
            if (!component->live_ || !component->started_) {
                continue;
            }
            const Ordered entry{component->priority_, order++, component};
            if (component->hooks_ & HookPhysicsStep) {
                orderedPhysics_.push_back(entry);
            }
            if (component->hooks_ & HookFrame) {
                orderedFrame_.push_back(entry);
            }
            if (component->hooks_ & HookLateFrame) {
                orderedLate_.push_back(entry);
            }
        }
        return false;
    });
    fill(orderedPhysics_, physics_);
    fill(orderedFrame_, frame_);
    fill(orderedLate_, late_);
}

void HookDispatcher::sortByPriority(std::vector<Ordered>& ordered) {
    std::sort(ordered.begin(), ordered.end(), [](const Ordered& a, const Ordered& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
}

void HookDispatcher::fill(std::vector<Ordered>& ordered, std::vector<Component*>& list) {
    sortByPriority(ordered);
    list.clear();
    for (const Ordered& entry : ordered) {
        list.push_back(entry.component);
    }
}

} // namespace Platform
