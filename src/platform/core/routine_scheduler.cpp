/*
 * Keeps suspended coroutine frames in reusable slots and resumes each when its wait ends. start()
 * runs a routine to its first co_await, whose awaiter calls back into suspend(); that files the
 * wait in a time heap or a list, from which the resume functions later pick it up and call step().
 * A filed wait carries a fresh serial, so list entries left over from a dropped wait are
 * recognised and skipped. step() and finish() run game code that may start or end other routines,
 * so references into entries_ must not be used after them.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace Platform {

namespace {

// Called inside a catch block: what was thrown, for the log.
std::string describeCurrentException() {
    // Rethrowing lets the handlers below sort the current exception by type; with none in flight,
    // the bare throw would terminate the program.
    try {
        throw;
    } catch (const std::exception& e) {
        return std::string("an exception: ") + e.what();
    } catch (...) {
        return "an unknown exception";
    }
}

} // namespace

// Swallowing the exception lets the coroutine reach its final suspend point, where step() sees
// done() and frees the slot.
void Routine::promise_type::unhandled_exception() {
    Log::error("Routine ended by " + describeCurrentException());
}

namespace detail {
void suspendRoutine(Routine::Handle routine, WaitRequest&& request) {
    routine.promise().scheduler->suspend(routine.promise().slot, std::move(request));
}
} // namespace detail

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_) {
        if (e.coroutine) {
            e.coroutine.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::start(SceneObject& owner, Routine routine) {
    Routine::Handle coroutine = routine.release();
    if (!coroutine) {
        return {};
    }
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    // Zero marks a null handle, so a generation of 4294967295 wraps to 1.
    e.generation = e.generation + 1 == 0 ? 1 : e.generation + 1;
    e.coroutine = coroutine;
    e.owner = &owner;
    e.ownerHandle = owner.handle();
    e.wait = {};
    e.stopped = false;
    e.endRequested = false;
    coroutine.promise().scheduler = this;
    coroutine.promise().slot = slot;
    ++owner.routineCount_;
    ++live_;
    // Built before the step, which may grow entries_ and leave e dangling. If the routine ends in
    // its first step, the caller gets a handle that already reads as finished.
    const RoutineHandle handle{slot, e.generation};
    step(slot);
    return handle;
}

RoutineScheduler::Entry* RoutineScheduler::entry(RoutineHandle routine) {
    if (routine.isNull() || routine.index >= entries_.size()) {
        return nullptr;
    }
    Entry& e = entries_[routine.index];
    // A reused slot has a newer generation, so old handles to it find nothing.
    return e.coroutine && e.generation == routine.generation ? &e : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::entry(RoutineHandle routine) const {
    return const_cast<RoutineScheduler*>(this)->entry(routine);
}

bool RoutineScheduler::exists(RoutineHandle routine) const {
    return entry(routine) != nullptr;
}

bool RoutineScheduler::isStopped(RoutineHandle routine) const {
    const Entry* e = entry(routine);
    return e != nullptr && e->stopped;
}

void RoutineScheduler::stop(RoutineHandle routine) {
    if (Entry* e = entry(routine)) {
        e->stopped = true;
        dropWait(routine.index);
    }
}

// The wait dropped by stop() is not taken up again: the co_await returns at once, even if seconds
// were left. A running routine is refused, since only a suspended coroutine may be resumed.
void RoutineScheduler::restart(RoutineHandle routine) {
    Entry* e = entry(routine);
    if (e == nullptr || !e->stopped || isRunning(routine.index)) {
        return;
    }
    e->stopped = false;
    step(routine.index);
}

void RoutineScheduler::endAllOf(SceneObject& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    // The size is read anew on each pass because finish() can run destructors that start routines;
    // the owner's count ends the walk early once it reaches zero.
    for (std::uint32_t slot = 0; slot < entries_.size() && owner.routineCount_ > 0; ++slot) {
        Entry& e = entries_[slot];
        if (!e.coroutine || e.owner != &owner) {
            continue;
        }
        if (isRunning(slot)) {
            // A frame cannot be destroyed while it executes, so step() finishes it after control
            // returns there.
            e.endRequested = true; // ended as soon as it suspends
            dropWait(slot);
        } else {
            finish(slot);
        }
    }
}

void RoutineScheduler::suspend(std::uint32_t slot, detail::WaitRequest&& request) {
    Entry& e = entries_[slot];
    e.wait = std::move(request);
    e.waitSerial = ++serial_;
    // The frame number holds back even a wait of 0 seconds, which is due at once by the clock,
    // until a later frame.
    e.waitFrame = time_.frameCount();
    if (e.wait.kind == WaitKind::GameSeconds) {
        e.wakeAt = time_.time() + e.wait.seconds;
        gameTime_.add(slot, e.wakeAt);
    } else if (e.wait.kind == WaitKind::RealSeconds) {
        e.wakeAt = time_.realtimeSinceStartup() + e.wait.seconds;
        realTime_.add(slot, e.wakeAt);
    } else {
        listFor(e.wait.kind).push_back({slot, e.waitSerial});
    }
}

// Serials are issued from 1 upwards, so 0 matches no list entry and means that no wait is pending.
void RoutineScheduler::dropWait(std::uint32_t slot) {
    // The lists drop it when they next come to it; the heaps at once.
    entries_[slot].waitSerial = 0;
    gameTime_.remove(slot);
    realTime_.remove(slot);
}

std::vector<RoutineScheduler::Waiting>& RoutineScheduler::listFor(WaitKind kind) {
    switch (kind) {
    case WaitKind::Condition:
        return conditions_;
    case WaitKind::EndOfFrame:
        return endOfFrame_;
    case WaitKind::PhysicsStep:
        return physicsStep_;
    case WaitKind::GameSeconds:
    case WaitKind::RealSeconds:
    case WaitKind::NextFrame:
    case WaitKind::None:
        break;
    }
    return nextFrame_;
}

bool RoutineScheduler::conditionMet(const Entry& e) const {
    // The frame test comes first, so the condition is not called in the frame its wait began.
    // WaitWhile sets resumeWhen to false and so resumes when the condition returns false.
    return e.waitFrame < time_.frameCount() && e.wait.condition() == e.wait.resumeWhen;
}
bool RoutineScheduler::nextFrameReached(const Entry& e) const {
    return e.waitFrame < time_.frameCount();
}
bool RoutineScheduler::always(const Entry&) const {
    return true;
}

void RoutineScheduler::resumeFrameWaits() {
    // Timed waits go first, then conditions, then next-frame waits. A NextFrame begun by a routine
    // resumed here joins nextFrame_ before that list is walked, but its frame number keeps it
    // there until the next frame.
    resumeDue(gameTime_, time_.time());
    resumeDue(realTime_, time_.realtimeSinceStartup());
    resumeList(conditions_, &RoutineScheduler::conditionMet);
    resumeList(nextFrame_, &RoutineScheduler::nextFrameReached);
}

void RoutineScheduler::resumeEndOfFrame() {
    resumeList(endOfFrame_, &RoutineScheduler::always);
}

void RoutineScheduler::resumePhysicsStep() {
    resumeList(physicsStep_, &RoutineScheduler::always);
}

void RoutineScheduler::resumeDue(WakeQueue& queue, double now) {
    // Due, and begun in an earlier frame; a wait begun while these resume is due in a later frame.
    const std::int64_t frame = time_.frameCount();
    queue.takeDue(
        now, [&](std::uint32_t slot) { return entries_[slot].waitFrame < frame; }, due_);
    for (const std::uint32_t slot : due_) {
        Entry& e = entries_[slot];
        // One resumed before it may have ended or stopped it (its wait is dropped), or a routine that
        // waits anew holds its slot now (that wait began in this frame).
        if (!e.coroutine || e.waitSerial == 0 || e.waitFrame >= frame) {
            continue;
        }
        // Cleared before the step, because the step may begin a new wait whose serial must
        // survive.
        e.waitSerial = 0;
        queue.beginResume(slot);
        step(slot);
        queue.endResume();
    }
}

void RoutineScheduler::resumeList(std::vector<Waiting>& list,
                                  bool (RoutineScheduler::*ready)(const Entry&) const) {
    // Routines that wait again while the list is walked go to the fresh list and wait for the next round.
    scratch_.clear();
    // scratch_ serves all the lists, so one walk must not be started from inside another.
    std::swap(scratch_, list);
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        const Waiting waiting = scratch_[i];
        Entry& e = entries_[waiting.slot];
        if (!e.coroutine || e.waitSerial != waiting.serial) {
            continue; // finished, stopped or waiting for something else now
        }
        bool isReady = false;
        try {
            isReady = (this->*ready)(e);
        } catch (...) {
            // A condition is game code run outside its routine: what it throws ends that routine alone.
            Log::error("Routine ended by its wait condition throwing " + describeCurrentException());
            finish(waiting.slot);
            continue;
        }
        if (isReady) {
            e.waitSerial = 0;
            step(waiting.slot);
        } else {
            // Put back with its old serial, so the wait stays valid and keeps its order among
            // those still waiting.
            list.push_back(waiting);
        }
    }
    scratch_.clear();
}

// running_ is a stack: a routine that starts or restarts another stays on it, below the inner one,
// until that one suspends or ends.
bool RoutineScheduler::isRunning(std::uint32_t slot) const {
    return std::find(running_.begin(), running_.end(), slot) != running_.end();
}

void RoutineScheduler::step(std::uint32_t slot) {
    running_.push_back(slot);
    // The handle is copied because resuming may reallocate entries_. The slot still belongs to
    // this routine afterwards, since endAllOf() only flags running ones.
    Routine::Handle coroutine = entries_[slot].coroutine;
    coroutine.resume();
    running_.pop_back();
    if (coroutine.done() || entries_[slot].endRequested) {
        finish(slot);
    }
}

void RoutineScheduler::finish(std::uint32_t slot) {
    Entry& e = entries_[slot];
    Routine::Handle coroutine = e.coroutine;
    // Cleared first, so handles to this routine read as finished from here on. The slot is already
    // free when the frame is destroyed, and a routine started by a destructor may take it; hence
    // the local copy of the handle.
    e.coroutine = {};
    dropWait(slot);
    e.wait = {};
    if (e.owner != nullptr) {
        --e.owner->routineCount_;
    }
    e.owner = nullptr;
    --live_;
    free_.push_back(slot);
    coroutine.destroy(); // last: the frame's destructors may start or end other routines
}

} // namespace Platform
