/*
 * Turns an image's sprite, fill and aspect settings into quads, and remembers what the last build
 * used so that staleness can be judged by comparison. buildGeometry stores its inputs and sprite
 * source first, then passes them on to appendImageQuads. isGeometryStale compares the current
 * fields and source with that record, without looking the sprite up again.
 */
#include "platform/ui/ui_image.h"

#include "platform/ui/image_geometry.h"

namespace Platform {

UiImage::Inputs UiImage::currentInputs(const GeometryContext& context) const {
    Inputs inputs{sprite, type, fillMethod, fillOrigin, fillAmount, fillClockwise, preserveAspect, {}};
    // Without a sprite name or a source, info keeps its value-initialised state and the build goes
    // on with that.
    if (!sprite.empty() && context.sprites != nullptr) {
        inputs.info = context.sprites->find(sprite);
    }
    return inputs;
}

bool UiImage::isGeometryStale(const GeometryContext& context) const {
    if (sprite != built_.sprite || type != built_.type || fillMethod != built_.fillMethod ||
        fillOrigin != built_.fillOrigin || fillAmount != built_.fillAmount ||
        fillClockwise != built_.fillClockwise || preserveAspect != built_.preserveAspect) {
        return true;
    }
    // A sprite's size and border do not change once found: the same name from the same source holds.
    return context.sprites != builtWith_;
}

void UiImage::buildGeometry(GraphicGeometry& out, const GeometryContext& context,
                            const RectPlacement& placement, const Color& colour) {
    // Recorded before the early return below, so that a fully transparent image also counts as
    // built and these inputs are not reported stale on the next check.
    built_ = currentInputs(context);
    builtWith_ = context.sprites;
    if (colour.w <= 0.0f) {
        return; // nothing to see; it still takes presses
    }
    UiTexture texture;
    if (!sprite.empty()) {
        texture.kind = UiTexture::Kind::Sprite;
        texture.sprite = sprite;
    }
    // The pivot is the local origin: size 100 x 40 with pivot (0.5, 0.5) puts the minimum corner
    // at (-50, -20).
    const glm::vec2 min = -placement.pivot * placement.size;
    const ImageShape shape{type, fillMethod, fillOrigin, fillAmount, fillClockwise, preserveAspect};
    appendImageQuads(out, texture, shape, {min.x, min.y, placement.size.x, placement.size.y}, built_.info,
                     colour);
}

} // namespace Platform
