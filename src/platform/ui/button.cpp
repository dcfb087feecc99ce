#include "platform/ui/button.h"

namespace Platform {

void Button::click() {
    if (interactable && isActiveAndEnabled()) {
        onClick.emit();
    }
}

} // namespace Platform
