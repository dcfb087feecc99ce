/*
 * Drives a button through two channels: pointer events handle the squash and the idle pulse, and
 * the engine button's click event handles the sound and the callback. Both the pulse and the
 * squash tween the same object's local scale, so a press stops the pulse before it squashes. The
 * handle of the pulse routine is the shared state: a press pauses it, a release resumes it and a
 * click with a callback stops it.
 */
#include "ui/button_base.h"

#include "platform/animation/tween.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "sound/sound_director.h"

namespace {
constexpr float pressedScale = 0.92f;
constexpr float pressSeconds = 0.05f;
} // namespace

void ButtonBase::onCreated() {
    m_button = getComponent<Platform::Button>();
    if (Platform::Button* button = m_button.get()) {
        clickSubscription = button->onClick.subscribe([this] { OnClick(); });
    }
}

void ButtonBase::onFirstFrame() {
    if (m_bIdleBubblyAnimation) {
        m_bubblyAnim = startRoutine(BubblyAnimation());
    }
}

void ButtonBase::onDestroyed() {
    if (Platform::Button* button = m_button.get()) {
        button->onClick.unsubscribe(clickSubscription);
    }
}

bool ButtonBase::IsPulsing() const {
    Platform::RoutineScheduler& routines = Platform::Engine::current().routines();
    // A paused routine still exists, so existence alone would report a pressed button as pulsing.
    return routines.exists(m_bubblyAnim) && !routines.isStopped(m_bubblyAnim);
}

bool ButtonBase::Interactable() const {
    const Platform::Button* button = m_button.get();
    return button != nullptr && button->interactable;
}

void ButtonBase::ScaleTo(float scale, float duration) {
    Platform::Tween::localScale(object(), glm::vec3(scale), duration);
}

// One cycle is a 1.2 s pause and then 0.48 s of movement stretched by 1.3, about 0.62 s, so it
// repeats roughly every 1.82 s.
Platform::Routine ButtonBase::BubblyAnimation() {
    for (;;) {
        co_await Platform::WaitForSeconds(1.2);
        ScaleTo(1.18f, 0.1f * c_fSpeedFactor);
        co_await Platform::WaitForSeconds(0.1f * c_fSpeedFactor);
        ScaleTo(0.85f, 0.15f * c_fSpeedFactor);
        // Waits 0.18 for a 0.15 tween, which holds the small size briefly before the rebound.
        co_await Platform::WaitForSeconds(0.18f * c_fSpeedFactor);
        ScaleTo(1.1f, 0.1f * c_fSpeedFactor);
        co_await Platform::WaitForSeconds(0.1f * c_fSpeedFactor);
        ScaleTo(1.0f, 0.1f * c_fSpeedFactor);
        co_await Platform::WaitForSeconds(0.1f * c_fSpeedFactor);
    }
}

void ButtonBase::onPointerDown(Platform::PointerEvent&) {
    if (!Interactable()) {
        return;
    }
    if (m_bIdleBubblyAnimation) {
        stopRoutine(m_bubblyAnim);
    }
    ScaleTo(pressedScale, pressSeconds);
}

void ButtonBase::onPointerUp(Platform::PointerEvent&) {
    if (!Interactable()) {
        return;
    }
    if (m_bIdleBubblyAnimation) {
        // The same pulse resumes where it stopped; one that ended with its object starts afresh.
        if (Platform::Engine::current().routines().exists(m_bubblyAnim)) {
            restartRoutine(m_bubblyAnim);
        } else {
            m_bubblyAnim = startRoutine(BubblyAnimation());
        }
    }
    ScaleTo(1.0f, pressSeconds);
}

void ButtonBase::OnClick() {
    if (Verkado::SoundManager* sound = Verkado::SoundManager::Instance()) {
        sound->PlayUIForward();
    }
    if (m_onClick) {
        m_onClick();
        stopRoutine(m_bubblyAnim);
    }
}
