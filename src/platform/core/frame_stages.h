#pragma once

namespace Platform {

// The engine's servers plug into the frame loop through these; the loop calls them in its fixed order.
class PhysicsStage {
public:
    virtual ~PhysicsStage() = default;
    virtual void simulate(float step) = 0;
    // Trigger and collision notifications of the step just simulated.
    virtual void deliverNotifications() = 0;
};

class FrameStage {
public:
    virtual ~FrameStage() = default;
    virtual void run() = 0;
    // A frame the stage misses while paused: what follows game time in it catches up here, so that
    // the next frame it runs is the one it would have been.
    virtual void skip() {}
};

// PointerEvents runs right after input (the interface's event system), the others at their places
// in the frame.
enum class StageSlot { PointerEvents, Tweens, Animation, Render, Count };

} // namespace Platform
