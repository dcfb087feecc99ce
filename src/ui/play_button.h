#pragma once

#include "platform/core/component.h"
#include "platform/core/refs.h"
#include "platform/graphics/color.h"
#include "platform/ui/pointer_handlers.h"

namespace Platform {
template <class T> class FieldList;
class Button;
class Text;
} // namespace Platform

// Recolours a button's label every frame: negativeSpace while the pointer is over it or it was
// pressed (and the button is interactable), normalColor otherwise, with the button image's alpha.
class PlayButton : public Platform::Component,
                   public Platform::PointerEnterHandler,
                   public Platform::PointerExitHandler,
                   public Platform::PointerDownHandler {
public:
    Platform::Ref<Platform::Text> text;
    Platform::Color negativeSpace = Platform::whiteColor;
    Platform::Color normalColor{0.0f, 0.0f, 0.0f, 1.0f};

    static void describeFields(Platform::FieldList<PlayButton>& fields);

    void onFirstFrame() override;
    void onFrame() override;
    void onDisabled() override;
    void onPointerEnter(Platform::PointerEvent& event) override;
    void onPointerExit(Platform::PointerEvent& event) override;
    // Stays pressed until the component is disabled.
    void onPointerDown(Platform::PointerEvent& event) override;

private:
    Platform::Ref<Platform::Button> button;
    bool isHighlighted = false;
    bool isPressed = false;
};
