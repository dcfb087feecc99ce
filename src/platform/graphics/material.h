#pragma once

#include <string>

#include "platform/graphics/color.h"

namespace Platform {

template <class T> class FieldList;

// How a mesh is drawn. Renderers hold materials through std::shared_ptr, so one material may be shared
// by many renderers (changing it changes all of them) until a renderer takes a copy of its own.
struct Material {
    Color color = whiteColor;
    std::string textureName; // empty: untextured
    bool transparent = false;
    // The strength of the sun's highlight on it: 0 matte (most things), up to 1 a glossy paint.
    float shininess = 0.0f;

    static void describeFields(FieldList<Material>& fields);
};

} // namespace Platform
