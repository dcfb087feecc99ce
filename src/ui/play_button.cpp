#include "ui/play_button.h"

#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace {

// The alpha of the image the button tints: its target graphic, or else the graphic on the button's own
// object; opaque when it has none.
float buttonImageAlpha(const Platform::Button& button) {
    const Platform::Graphic* image = button.targetGraphic.get();
    if (image == nullptr) {
        image = button.getComponent<Platform::Graphic>();
    }
    return image != nullptr ? image->color.w : 1.0f;
}

} // namespace

void PlayButton::onFirstFrame() {
    button = getComponent<Platform::Button>();
}

void PlayButton::onPointerEnter(Platform::PointerEvent&) {
    isHighlighted = true;
}

void PlayButton::onPointerExit(Platform::PointerEvent&) {
    isHighlighted = false;
}

void PlayButton::onPointerDown(Platform::PointerEvent&) {
    isPressed = true;
}

void PlayButton::onDisabled() {
    isHighlighted = false;
    isPressed = false;
}

void PlayButton::onFrame() {
    Platform::Text* label = text.get();
    const Platform::Button* pressable = button.get();
    if (label == nullptr || pressable == nullptr) {
        return;
    }
    const bool lit = (isHighlighted || isPressed) && pressable->interactable;
    const Platform::Color& shade = lit ? negativeSpace : normalColor;
    label->color = Platform::Color(shade.x, shade.y, shade.z, buttonImageAlpha(*pressable));
}
