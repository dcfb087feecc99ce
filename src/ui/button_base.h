#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/refs.h"
#include "platform/ui/pointer_handlers.h"

namespace Platform {
template <class T> class FieldList;
class Button;
} // namespace Platform

// The one button behaviour of the game, beside an engine button: a squash while pressed, an optional
// idle "bubbly" pulse, the forward click sound and one click callback.
class ButtonBase : public Platform::Component,
                   public Platform::PointerDownHandler,
                   public Platform::PointerUpHandler {
public:
    static constexpr float c_fSpeedFactor = 1.3f; // stretches the pulse's movements, not its pause

    // Owners switch its interactable state.
    Platform::Ref<Platform::Button> m_button;
    // What a click does; set by the owning window or screen.
    std::function<void()> m_onClick;
    bool m_bIdleBubblyAnimation = false;

    static void describeFields(Platform::FieldList<ButtonBase>& fields);

    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;
    void onPointerDown(Platform::PointerEvent& event) override;
    void onPointerUp(Platform::PointerEvent& event) override;

    // Running (not paused by a press, not ended by a click).
    bool IsPulsing() const;

private:
    Platform::Routine BubblyAnimation();
    void OnClick();
    bool Interactable() const;
    void ScaleTo(float scale, float duration);

    Platform::RoutineHandle m_bubblyAnim;
    std::uint32_t clickSubscription = 0;
};
