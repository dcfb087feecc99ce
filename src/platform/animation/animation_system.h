#pragma once

#include <vector>

#include "platform/core/frame_stages.h"
#include "platform/core/refs.h"

namespace Platform {

class Animator;

// Advances every enabled animator on an active object once per frame, in game time (a paused game
// holds its animations), after the tweens and before the late hooks. Animators run in the order
// they were enabled.
class AnimationSystem : public FrameStage {
public:
    void run() override;

    // Animators join and leave the list as they are enabled and disabled.
    static void track(Animator& animator);
    static void untrack(Animator& animator);

private:
    std::vector<Ref<Animator>> stepping_; // this frame's list: animators may come and go while it runs
};

} // namespace Platform
