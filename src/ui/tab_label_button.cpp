/*
 * Turns pointer events and the button's state into one grey level for the label. The handlers only
 * set flags; onFrame colours the label from them and then reads the button again, so a change of
 * interactable shows one frame later.
 */
#include "ui/tab_label_button.h"

#include "platform/ui/button.h"
#include "platform/ui/text.h"

void SpecialButton::onFirstFrame() {
    button = getComponent<Platform::Button>();
    ReadPressed();
}

void SpecialButton::ReadPressed() {
    if (const Platform::Button* pressable = button.get()) {
        isPressed = !pressable->interactable;
    }
}

void SpecialButton::onPointerEnter(Platform::PointerEvent&) {
    isHighlighted = true;
}

void SpecialButton::onPointerExit(Platform::PointerEvent&) {
    isHighlighted = false;
}

void SpecialButton::onPointerDown(Platform::PointerEvent&) {
    if (!toggle) {
        // Only onDisabled clears this, so the label stays white after the pointer leaves, while
        // the button is interactable.
        isHighlighted_Pressed = true;
    }
}

void SpecialButton::onDisabled() {
    isHighlighted = false;
    isHighlighted_Pressed = false;
}

bool SpecialButton::LabelIsWhite() const {
    if (toggle) {
        return isPressed;
    }
    return (isHighlighted_Pressed || isHighlighted) && !isPressed;
}

void SpecialButton::onFrame() {
    if (Platform::Text* label = text.get()) {
        const float x = LabelIsWhite() ? white : grey;
        label->color = Platform::Color(x, x, x, 1.0f);
    }
    ReadPressed();
}
