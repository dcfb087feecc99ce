/*
 * Keeps one list of enabled animators, shared by all instances of the stage, and advances them by
 * the frame's game time. run first copies the list into weakly assumed references, then checks
 * each animator again just before its step, since an earlier step can change what is enabled.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace Platform {
namespace {

std::vector<Animator*>& enabledAnimators() {
    static std::vector<Animator*> animators;
    return animators;
}

} // namespace

void AnimationSystem::track(Animator& animator) {
    std::vector<Animator*>& animators = enabledAnimators();
    // A second track of the same animator keeps its first place, so it is not advanced twice in a
    // frame.
    if (std::find(animators.begin(), animators.end(), &animator) == animators.end()) {
        animators.push_back(&animator);
    }
}

void AnimationSystem::untrack(Animator& animator) {
    std::erase(enabledAnimators(), &animator);
}

void AnimationSystem::run() {
    const float delta = Engine::current().time().deltaTime();
    const std::vector<Animator*>& animators = enabledAnimators();
    stepping_.assign(animators.begin(), animators.end());
    for (const Ref<Animator>& ref : stepping_) {
        Animator* animator = ref.get();
        // The copy can still hold an animator that a listener removed or disabled earlier in this
        // loop.
        if (animator == nullptr || !animator->isActiveAndEnabled()) {
            continue;
        }
        // State listeners are outside code: what they throw must not stop the frame.
        try {
            animator->advance(delta);
        } catch (const std::exception& e) {
            Log::error("Animator on " + animator->object().path() + " failed: " + e.what());
        } catch (...) {
            Log::error("Animator on " + animator->object().path() + " failed");
        }
    }
}

} // namespace Platform
