#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/animation/tween_curve.h"
#include "platform/animation/tween_targets.h"
#include "platform/core/frame_stages.h"
#include "platform/core/handle.h"

namespace Platform {

struct TweenOptions {
    float delay = 0.0f; // seconds before the tween starts moving, on the tween's own clock
    TweenCurve curve = TweenCurve::Default;
    bool followTimeScale = true; // false: real time, so the tween runs on while the game is paused
    std::function<void()> onComplete = {};
};

// Names a started tween; reads as not running once it has completed or was cancelled.
struct TweenHandle {
    std::uint32_t id = 0;
    bool isNull() const { return id == 0; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;
};

enum class TweenProperty { LocalPosition, LocalScale, AnchoredPosition, Colour };

// One tween to start. Transform properties name an object; the others name a component that
// implements the matching target interface.
struct TweenRequest {
    TweenProperty property = TweenProperty::LocalPosition;
    SlotHandle object;
    SlotHandle component;
    AnchoredPositionTarget* anchored = nullptr;
    ColourTarget* colour = nullptr;
    glm::vec4 to{0.0f};
    bool shake = false; // local position only: random offsets of `strength` that die away
    glm::vec3 strength{0.0f};
    float duration = 0.0f;
    TweenOptions options;
};

// Moves every running tween once per frame, after the routines and before animation.
//
// A tween reads its start value when its delay has passed and ends exactly on its target, then
// runs its completion callback once. A tween does not advance in the frame it was started in.
// Starting a tween on a property of a target that already has one there ends the older tween at
// once, without its callback. A tween whose target is destroyed ends silently.
class TweenSystem : public FrameStage {
public:
    // The system installed in the running engine, or nullptr.
    static TweenSystem* installed();

    TweenHandle start(TweenRequest request);
    // Ends the tween where it stands, without its callback.
    void cancel(TweenHandle tween);
    bool isRunning(TweenHandle tween) const;

    void run() override;

private:
    struct Running {
        std::uint32_t id;
        TweenRequest request;
        glm::vec4 from{0.0f};
        double clock = 0.0; // seconds since the start, delay included
        std::int64_t startedFrame;
        bool moving = false; // the delay has passed and `from` is read
        bool done = false;
    };

    bool advance(Running& tween, float delta);
    bool targetAlive(const TweenRequest& request) const;
    glm::vec4 read(const TweenRequest& request) const;
    void write(const TweenRequest& request, const glm::vec4& value) const;

    std::vector<Running> running_;
    std::uint32_t lastId_ = 0;
};

} // namespace Platform
