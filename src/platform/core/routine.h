#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace Platform {

class RoutineScheduler;

// Names a started routine; reads as finished once the routine has ended or was discarded.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool isNull() const { return generation == 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

enum class WaitKind : std::uint8_t {
    None,
    GameSeconds,
    RealSeconds,
    Condition,
    NextFrame,
    EndOfFrame,
    PhysicsStep
};

// The coroutine type of routines: a function returning Routine that co_awaits the waits below.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    // Hands the coroutine frame to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

namespace detail {

// Shared by every wait: tells the scheduler what the suspended routine waits for.
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> condition;
    bool resumeWhen = true; // the condition's value that ends the wait
};

void suspendRoutine(Routine::Handle routine, WaitRequest&& request);

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) { suspendRoutine(routine, std::move(request)); }
    void await_resume() const noexcept {}
};

} // namespace detail

// Seconds of game time: stands still while the time scale is 0.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {{WaitKind::GameSeconds, seconds, {}, true}};
}
// Seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitForRealSeconds(double seconds) {
    return {{WaitKind::RealSeconds, seconds, {}, true}};
}
// Polled once per frame until it returns true.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{WaitKind::Condition, 0.0, std::move(condition), true}};
}
// Polled once per frame until it returns false.
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {{WaitKind::Condition, 0.0, std::move(condition), false}};
}
inline detail::WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0.0, {}, true}};
}
// After the frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0.0, {}, true}};
}
inline detail::WaitAwaiter NextPhysicsStep() {
    return {{WaitKind::PhysicsStep, 0.0, {}, true}};
}

} // namespace Platform
