#pragma once

#include "platform/core/component.h"
#include "platform/graphics/color.h"

namespace Platform {

template <class T> class FieldList;

// Something drawn on the interface canvas: the base of images and texts. A raycast target takes
// pointer presses; other graphics let them through to what lies below.
class Graphic : public Component {
public:
    Color color = whiteColor;
    bool raycastTarget = true;

    static void describeFields(FieldList<Graphic>& fields);
};

} // namespace Platform
