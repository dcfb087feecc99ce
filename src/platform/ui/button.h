#pragma once

#include "platform/core/component.h"
#include "platform/core/refs.h"
#include "platform/core/signal.h"
#include "platform/graphics/color.h"
#include "platform/ui/component_lookup.h"
#include "platform/ui/input_group.h"
#include "platform/ui/pointer_handlers.h"

namespace Platform {

template <class T> class FieldList;
class Graphic;

// A pressable interface element. A tap is pointer down, then up over the same button, then click;
// listeners subscribe to onClick. Anything acting for a tap (the back key, a test) goes through
// click(). The target graphic (or, when none is set, a graphic on the button's own object) is
// tinted by the state: pressed while the pointer is down on it, disabled while not interactable.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = whiteColor;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Signal<> onClick;

    // Raises onClick, as a tap does: only while the button takes taps (isInteractable) and is active
    // and enabled.
    void click();
    // Its own switch and every InputGroup above it allow interaction.
    bool isInteractable() const;

    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;
    void onPointerClick(PointerEvent& event) override;
    void onPointerEnter(PointerEvent& event) override;
    void onPointerExit(PointerEvent& event) override;
    void onEnabled() override;
    void onLateFrame() override;
    void onDisabled() override;

    static void describeFields(FieldList<Button>& fields);

private:
    Graphic* tinted() const;
    // Shows the current state on the target graphic.
    void refreshTint();

    GroupEffectLookup groups_;
    ComponentLookup<Graphic> ownGraphic_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

} // namespace Platform
