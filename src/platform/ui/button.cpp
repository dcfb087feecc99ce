/*
 * Turns pointer events into clicks and tints a graphic to match the button's state. The pointer
 * handlers record whether the pointer is down and inside, and refreshTint derives the colour from
 * those flags and isInteractable.
 */
#include "platform/ui/button.h"

#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"

namespace Platform {

void Button::click() {
    if (isInteractable() && isActiveAndEnabled()) {
        onClick.emit();
    }
}

bool Button::isInteractable() const {
    return interactable && groups_.of(object()).interactable;
}

void Button::onPointerDown(PointerEvent& /*event*/) {
    pointerDown_ = true;
    refreshTint();
}

void Button::onPointerUp(PointerEvent& /*event*/) {
    pointerDown_ = false;
    refreshTint();
}

void Button::onPointerClick(PointerEvent& /*event*/) {
    click();
}

void Button::onPointerEnter(PointerEvent& /*event*/) {
    pointerInside_ = true;
    refreshTint();
}

void Button::onPointerExit(PointerEvent& /*event*/) {
    pointerInside_ = false;
    refreshTint();
}

void Button::onEnabled() {
    refreshTint();
}

// The switch and the groups above may change at any time; the state shows before the frame is drawn.
void Button::onLateFrame() {
    refreshTint();
}

// Clearing both flags keeps the button from looking pressed when it is enabled again. The normal
// colour is set directly, since refreshTint could choose the disabled one.
void Button::onDisabled() {
    pointerDown_ = false;
    pointerInside_ = false;
    if (Graphic* graphic = tinted()) {
        graphic->setStateTint(normalColor);
    }
}

Graphic* Button::tinted() const {
    if (Graphic* target = targetGraphic.get()) {
        return target;
    }
    return ownGraphic_.find(object());
}

void Button::refreshTint() {
    Graphic* graphic = tinted();
    if (graphic == nullptr) {
        return;
    }
    // Disabled wins over pressed. Sliding off while holding brings back the normal colour, and
    // sliding back on shows pressed again.
    if (!isInteractable()) {
        graphic->setStateTint(disabledColor);
    } else if (pointerDown_ && pointerInside_) {
        graphic->setStateTint(pressedColor);
    } else {
        graphic->setStateTint(normalColor);
    }
}

} // namespace Platform
