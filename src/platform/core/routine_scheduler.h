#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/wake_queue.h"

namespace Platform {

class Time;
class SceneObject;

// Runs routines and resumes them at the points of the frame their waits name.
//
// A routine's first step runs inside start(). Waits for game time, real time, a condition or the
// next frame end, at the earliest, in the frame after the one in which they began; end-of-frame
// waits end at the end of the current frame; physics-step waits end after the next physics step.
// stop() pauses a routine and keeps it; restart() continues it at once from where it stopped.
// A routine whose owner is deactivated or destroyed ends and is never resumed.
// Routines that wake in the same frame resume in the order they began waiting, except that a wait
// begun while a woken routine resumes takes that routine's place among the waits of its kind.
// Game-time and real-time waits sit in heaps by wake time, so a frame touches only what wakes.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(SceneObject& owner, Routine routine);
    void stop(RoutineHandle routine);
    void restart(RoutineHandle routine);
    bool exists(RoutineHandle routine) const;
    bool isStopped(RoutineHandle routine) const;
    // Ends every routine of the owner; called when it is deactivated or destroyed.
    void endAllOf(SceneObject& owner);
    std::size_t count() const { return live_; }

    void resumeFrameWaits();
    void resumeEndOfFrame();
    void resumePhysicsStep();

    void suspend(std::uint32_t slot, detail::WaitRequest&& request);

private:
    struct Entry {
        Routine::Handle coroutine;
        SceneObject* owner = nullptr;
        SlotHandle ownerHandle;
        std::uint32_t generation = 0;
        std::uint64_t waitSerial = 0;
        detail::WaitRequest wait;
        double wakeAt = 0.0;
        std::int64_t waitFrame = 0;
        bool stopped = false;
        bool endRequested = false;
    };
    struct Waiting {
        std::uint32_t slot;
        std::uint64_t serial;
    };

    Entry* entry(RoutineHandle routine);
    const Entry* entry(RoutineHandle routine) const;
    std::vector<Waiting>& listFor(WaitKind kind);
    void dropWait(std::uint32_t slot);
    void resumeDue(WakeQueue& queue, double now);
    void resumeList(std::vector<Waiting>& list, bool (RoutineScheduler::*ready)(const Entry&) const);
    bool conditionMet(const Entry& e) const;
    bool nextFrameReached(const Entry& e) const;
    bool always(const Entry& e) const;
    void step(std::uint32_t slot);
    void finish(std::uint32_t slot);
    bool isRunning(std::uint32_t slot) const;

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> running_;
    WakeQueue gameTime_, realTime_;
    std::vector<Waiting> conditions_, nextFrame_, endOfFrame_, physicsStep_;
    std::vector<Waiting> scratch_;
    std::vector<std::uint32_t> due_;
    std::uint64_t serial_ = 0;
    std::size_t live_ = 0;
};

} // namespace Platform
