#pragma once

#include <cstdint>

namespace Platform {

class ClockSource;

// The game's clocks. Scaled time follows the time scale; unscaled time follows the clock source.
// Inside a physics step `deltaTime` reads the fixed step, as physics-step hooks expect.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 0.25f; // a frame never advances the game by more

    explicit Time(const ClockSource& clock);

    // Called by the frame loop only.
    void beginFrame();
    void beginPhysicsStep();
    void endPhysicsStep();

    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime * timeScale_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }                     // scaled seconds since start
    double realtimeSinceStartup() const { return realtime_; } // unscaled seconds since start
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::int64_t frameCount() const { return frameCount_; }
    std::int64_t physicsStepCount() const { return physicsSteps_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int rate) { targetFrameRate_ = rate; }
    int qualityLevel() const { return qualityLevel_; }
    void setQualityLevel(int level) { qualityLevel_ = level; }

private:
    const ClockSource& clock_;
    double startedAt_;
    double lastFrameAt_;
    double time_ = 0.0;
    double realtime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    std::int64_t frameCount_ = 0;
    std::int64_t physicsSteps_ = 0;
    bool inPhysicsStep_ = false;
    int targetFrameRate_ = 60;
    int qualityLevel_ = 2;
};

} // namespace Platform
