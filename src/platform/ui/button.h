#pragma once

#include "platform/core/component.h"
#include "platform/core/signal.h"

namespace Platform {

template <class T> class FieldList;

// A pressable interface element. Listeners subscribe to onClick; a tap, or anything acting for one
// (the back key, a test), goes through click().
class Button : public Component {
public:
    bool interactable = true;
    Signal<> onClick;

    // Raises onClick, as a tap does: only while the button is interactable, active and enabled.
    void click();

    static void describeFields(FieldList<Button>& fields);
};

} // namespace Platform
