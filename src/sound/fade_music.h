#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/component.h"

namespace Verkado {

// Fades one music entry of the sound registry to a volume, linearly, one step per frame. A new fade
// replaces the running one at once, from the volume it had reached; the replaced fade's completion
// never runs, nor does that of a fade whose entry left the registry or whose object went away.
class FadeMusic : public Platform::Component {
public:
    using Action = std::function<void()>;

    // The first step runs inside the call. Game time stands still while the time scale is 0;
    // ignoreTimeScale fades in real time instead.
    void StartFade(int id, float finalVolume, float duration, Action onCompleted, bool ignoreTimeScale);
    bool IsFading() const { return fade_.has_value(); }

    void onFrame() override;

private:
    struct Fade {
        int id;
        float startVolume;
        float finalVolume;
        float duration;
        bool realTime;
        Action onCompleted;
        float t = 0.0f;
        std::int64_t lastStepFrame = -1;
    };

    void step();

    std::optional<Fade> fade_;
};

} // namespace Verkado
