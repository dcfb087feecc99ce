#pragma once

#include "platform/ui/graphic_geometry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace Platform {

// How an image covers its rectangle.
struct ImageShape {
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

// Appends the quads of an image over rect (local units) with the sprite's picture (v = 0 at the
// picture's top row). A sprite of unknown size stretches as a simple image would.
void appendImageQuads(GraphicGeometry& out, const UiTexture& texture, const ImageShape& shape,
                      const Rect& rect, const SpriteInfo& sprite, const Color& colour);

} // namespace Platform
