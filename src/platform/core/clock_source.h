#pragma once

#include <chrono>

namespace Platform {

// Where real time comes from: the wall clock in the game, a virtual clock in the simulator,
// so that "real time" waits stay deterministic there.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual double now() const = 0; // seconds since an arbitrary origin
};

class RealClock : public ClockSource {
public:
    RealClock() : origin_(std::chrono::steady_clock::now()) {}
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
    }

private:
    std::chrono::steady_clock::time_point origin_;
};

class VirtualClock : public ClockSource {
public:
    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

} // namespace Platform
