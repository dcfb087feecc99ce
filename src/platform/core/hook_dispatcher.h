#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace Platform {

class SceneObject;
class World;

// Calls first-frame, physics-step, every-frame and late hooks in scene order (pre-order over the
// object tree, scenes in load order), components of a lower execution priority first.
//
// Each hook has a list of the started, live components that override it, kept sorted in that order.
// The world reports every change that can touch a list (a component's activity or first frame, an
// object taking another place in the tree, a component's memory going); the reports are queued and
// the lists brought up to date at the start of the next pass, each change inserted or removed at its
// place. So a pass sees the lists as they stood when it began, no pass walks the tree, and a steady
// frame walks flat arrays and allocates nothing.
class HookDispatcher {
public:
    explicit HookDispatcher(World& world) : world_(world) {}

    // A component became live or not, or ran its first frame.
    void noteChanged(Component& component);
    // The object and its subtree are about to take another place in scene order (called before the move).
    void noteMoving(SceneObject& object);
    // The component's memory is about to go.
    void forget(Component& component);

    void queueFirstFrame(Component& component);
    void runPendingFirstFrames();
    void runPhysicsStepHooks() { run<&Component::onPhysicsStep>(physics_); }
    void runFrameHooks() { run<&Component::onFrame>(frame_); }
    void runLateFrameHooks() { run<&Component::onLateFrame>(late_); }

    // Runs one hook, logging what it throws: nothing escapes into the frame loop.
    static void invoke(Component& component, void (Component::*hook)());

private:
    struct HookList {
        explicit HookList(std::uint8_t bit) : bit(bit) {}
        const std::uint8_t bit;
        std::vector<Component*> entries; // sorted by runsBefore; null where a component went mid-pass
        bool running = false;
        bool stale = false; // the pass under way left entries to drop when it ends
    };

    template <void (Component::*Hook)()> void run(HookList& list);
    static void reportFailure(Component& component, const std::exception* failure);
    void applyChanges();
    void insert(HookList& list, Component& component);
    void remove(HookList& list, Component& component);
    void dropStaleEntries(HookList& list);
    static bool runsBefore(const Component* a, const Component* b);

    World& world_;
    HookList physics_{HookPhysicsStep}, frame_{HookFrame}, late_{HookLateFrame};
    std::vector<SlotHandle> changed_;
    std::vector<Component*> firstFrameBatch_;
    std::vector<SlotHandle> firstFrameQueue_;
};

template <void (Component::*Hook)()> void HookDispatcher::run(HookList& list) {
    applyChanges();
    // Components disabled or destroyed earlier in this pass are skipped; their memory lives to the frame's
    // end, and a component whose memory goes sooner leaves a null behind.
    list.running = true;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        Component* component = list.entries[i];
        if (component == nullptr || !component->live_) {
            continue;
        }
        try {
            (component->*Hook)();
        } catch (const std::exception& e) {
            reportFailure(*component, &e);
        } catch (...) {
            reportFailure(*component, nullptr);
        }
    }
    list.running = false;
    dropStaleEntries(list);
}

} // namespace Platform
