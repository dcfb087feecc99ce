#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/graphics/color.h"

namespace Platform {

template <class T> class FieldList;

// Draws a flat sprite in the world, tinted by its colour; higher sorting orders draw on top.
class SpriteRenderer : public Component {
public:
    std::string spriteName;
    Color color = whiteColor;
    int sortingOrder = 0;

    static void describeFields(FieldList<SpriteRenderer>& fields);
};

} // namespace Platform
