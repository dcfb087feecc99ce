/*
 * Moves a music entry's volume along a straight line, one step a frame. StartFade stores the fade
 * and takes the first step; onFrame takes the rest until the end volume is set and the completion
 * runs.
 */
#include "sound/fade_music.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "sound/sound_registry.h"

namespace Verkado {

using GameHelper::Sound::GameSoundType;
using Registry = GameHelper::Sound::SoundManager;

void FadeMusic::StartFade(int id, float finalVolume, float duration, Action onCompleted,
                          bool ignoreTimeScale) {
    const float startVolume = Registry::Instance()->GetVolume(id, GameSoundType::Music);
    fade_ = Fade{id, startVolume, finalVolume, duration, ignoreTimeScale, std::move(onCompleted)};
    step();
}

void FadeMusic::onFrame() {
    if (fade_) {
        step();
    }
}

// Needs a fade in fade_; both callers see to that.
void FadeMusic::step() {
    Fade& fade = *fade_;
    const Platform::Time& time = Platform::Engine::current().time();
    if (fade.lastStepFrame == time.frameCount()) {
        return; // started during this frame's hooks: its step for this frame is done
    }
    fade.lastStepFrame = time.frameCount();
    Registry& registry = *Registry::Instance();
    if (!registry.HasGameSound(fade.id, GameSoundType::Music)) {
        fade_.reset();
        return;
    }
    // The volume is set before t advances. From 1 to 0 over 2 s with frames of 0.5 s, the steps
    // set 1, 0.75, 0.5 and 0.25, and the fifth sets 0. A duration of 0 or less ends at the second
    // step.
    if (fade.t < 1.0f) {
        const float t = std::clamp(fade.t, 0.0f, 1.0f);
        registry.SetVolume(fade.startVolume + (fade.finalVolume - fade.startVolume) * t, fade.id,
                           GameSoundType::Music);
        const float delta = fade.realTime ? time.unscaledDeltaTime() : time.deltaTime();
        fade.t = fade.duration > 0.0f ? fade.t + delta / fade.duration : 1.0f;
        return;
    }
    registry.SetVolume(fade.finalVolume, fade.id, GameSoundType::Music);
    Action completed = std::move(fade.onCompleted);
    fade_.reset(); // before the action, which may start the next fade
    if (completed) {
        completed();
    }
}

} // namespace Verkado
