#pragma once

#include "platform/core/component.h"
#include "platform/core/refs.h"
#include "platform/ui/pointer_handlers.h"

namespace Platform {
template <class T> class FieldList;
class Button;
class Text;
} // namespace Platform

// Recolours a button's label white or dark grey every frame by pointer state. As a tab (toggle), the
// selected tab is the one made non-interactable, and its label is the white one.
class SpecialButton : public Platform::Component,
                      public Platform::PointerEnterHandler,
                      public Platform::PointerExitHandler,
                      public Platform::PointerDownHandler {
public:
    static constexpr float white = 1.0f;
    static constexpr float grey = 0.235f;

    Platform::Ref<Platform::Text> text;
    bool toggle = false;

    static void describeFields(Platform::FieldList<SpecialButton>& fields);

    void onFirstFrame() override;
    void onFrame() override;
    void onDisabled() override;
    void onPointerEnter(Platform::PointerEvent& event) override;
    void onPointerExit(Platform::PointerEvent& event) override;
    void onPointerDown(Platform::PointerEvent& event) override;

private:
    bool LabelIsWhite() const;
    void ReadPressed();

    Platform::Ref<Platform::Button> button;
    bool isHighlighted = false;
    bool isHighlighted_Pressed = false;
    bool isPressed = false; // the button was not interactable when last looked at
};
