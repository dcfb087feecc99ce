#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace Platform {

class World;

// Calls first-frame, physics-step, every-frame and late hooks in scene order (pre-order over the
// object tree, scenes in load order), components of a lower execution priority first.
// The ordered lists are rebuilt only after the tree or someone's activity changed, so a steady
// frame walks flat arrays and allocates nothing.
class HookDispatcher {
public:
    explicit HookDispatcher(World& world) : world_(world) {}

    void markDirty() { dirty_ = true; }
    void queueFirstFrame(Component& component);
    void runPendingFirstFrames();
    void runPhysicsStepHooks() { run(HookPhysicsStep, physics_, &Component::onPhysicsStep); }
    void runFrameHooks() { run(HookFrame, frame_, &Component::onFrame); }
    void runLateFrameHooks() { run(HookLateFrame, late_, &Component::onLateFrame); }

    // Runs one hook, logging what it throws: nothing escapes into the frame loop.
    static void invoke(Component& component, void (Component::*hook)());

private:
    struct Ordered {
        std::int32_t priority;
        std::uint32_t order;
        Component* component;
    };

    void run(std::uint8_t bit, std::vector<Component*>& list, void (Component::*hook)());
    void rebuild();
    void fill(std::vector<Ordered>& ordered, std::vector<Component*>& list);
    static void sortByPriority(std::vector<Ordered>& ordered);

    World& world_;
    bool dirty_ = true;
    std::vector<Component*> physics_, frame_, late_;
    std::vector<Ordered> orderedPhysics_, orderedFrame_, orderedLate_;
    std::vector<Ordered> orderedFirst_;
    std::vector<SlotHandle> firstFrameQueue_;
};

} // namespace Platform
