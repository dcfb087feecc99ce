#include "platform/ui/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace Platform {
namespace {

// A rectangle with its picture coordinates: u left to right, v from the picture's top down.
struct Patch {
    glm::vec2 min, max;     // position
    glm::vec2 uvMin, uvMax; // at min (bottom-left) and max (top-right)
};

UiVertex corner(const Patch& patch, float fx, float fy, const Color& colour) {
    return {patch.min + (patch.max - patch.min) * glm::vec2(fx, fy),
            patch.uvMin + (patch.uvMax - patch.uvMin) * glm::vec2(fx, fy), colour};
}

void addPatch(GraphicGeometry& out, const UiTexture& texture, const Patch& patch, const Color& colour) {
    if (patch.max.x <= patch.min.x || patch.max.y <= patch.min.y) {
        return;
    }
    out.addQuad(texture, corner(patch, 0, 0, colour), corner(patch, 0, 1, colour),
                corner(patch, 1, 1, colour), corner(patch, 1, 0, colour));
}

Patch wholePicture(const Rect& rect) {
    return {rect.min(), rect.max(), {0.0f, 1.0f}, {1.0f, 0.0f}};
}

// The largest rectangle of the sprite's aspect inside rect, placed by the rectangle's pivot.
Rect fitAspect(const Rect& rect, const SpriteInfo& sprite) {
    if (!sprite.found || sprite.size.x <= 0.0f || sprite.size.y <= 0.0f || rect.width <= 0.0f ||
        rect.height <= 0.0f) {
        return rect;
    }
    const float spriteRatio = sprite.size.x / sprite.size.y;
    const glm::vec2 pivot{-rect.x / rect.width, -rect.y / rect.height};
    Rect fitted = rect;
    if (rect.width / rect.height > spriteRatio) {
        fitted.width = rect.height * spriteRatio;
        fitted.x += (rect.width - fitted.width) * pivot.x;
    } else {
        fitted.height = rect.width / spriteRatio;
        fitted.y += (rect.height - fitted.height) * pivot.y;
    }
    return fitted;
}

void addSliced(GraphicGeometry& out, const UiTexture& texture, const Rect& rect, const SpriteInfo& sprite,
               const Color& colour) {
    glm::vec4 border = sprite.border; // left, bottom, right, top
    // Borders wider than the rectangle shrink in proportion, as the corners must still meet.
    const float across = border.x + border.z;
    if (across > rect.width && across > 0.0f) {
        border.x *= rect.width / across;
        border.z *= rect.width / across;
    }
    const float up = border.y + border.w;
    if (up > rect.height && up > 0.0f) {
        border.y *= rect.height / up;
        border.w *= rect.height / up;
    }
    const float xs[4] = {rect.x, rect.x + border.x, rect.x + rect.width - border.z, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + border.y, rect.y + rect.height - border.w, rect.y + rect.height};
    const float us[4] = {0.0f, sprite.border.x / sprite.size.x, 1.0f - sprite.border.z / sprite.size.x, 1.0f};
    const float vs[4] = {1.0f, 1.0f - sprite.border.y / sprite.size.y, sprite.border.w / sprite.size.y, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            addPatch(out, texture,
                     {{xs[column], ys[row]},
                      {xs[column + 1], ys[row + 1]},
                      {us[column], vs[row]},
                      {us[column + 1], vs[row + 1]}},
                     colour);
        }
    }
}

void addLinearFill(GraphicGeometry& out, const UiTexture& texture, const ImageShape& shape, const Rect& rect,
                   const Color& colour) {
    const float amount = std::clamp(shape.fillAmount, 0.0f, 1.0f);
    Patch patch = wholePicture(rect);
    const bool fromFarSide = shape.fillOrigin == 1;
    if (shape.fillMethod == FillMethod::Horizontal) {
        const float width = rect.width * amount;
        if (fromFarSide) {
            patch.min.x = patch.max.x - width;
            patch.uvMin.x = 1.0f - amount;
        } else {
            patch.max.x = patch.min.x + width;
            patch.uvMax.x = amount;
        }
    } else {
        const float height = rect.height * amount;
        if (fromFarSide) {
            patch.min.y = patch.max.y - height;
            patch.uvMin.y = amount; // v runs down from the top
        } else {
            patch.max.y = patch.min.y + height;
            patch.uvMax.y = 1.0f - amount;
        }
    }
    addPatch(out, texture, patch, colour);
}

// Where the ray from the centre at angle hits the edge of the square [-1, 1]².
glm::vec2 squareEdge(float angle) {
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

// A pie from the centre, worked out on the unit square and stretched over the rectangle, so that a
// quarter of the amount is always a quarter of the rectangle whatever its aspect.
void addRadialFill(GraphicGeometry& out, const UiTexture& texture, const ImageShape& shape, const Rect& rect,
                   const Color& colour) {
    const float amount = std::clamp(shape.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    constexpr float quarter = glm::half_pi<float>();
    // Origins: bottom, right, top, left.
    const float start = -quarter + quarter * static_cast<float>(std::clamp(shape.fillOrigin, 0, 3));
    const float sweep = glm::two_pi<float>() * amount;
    const float low = shape.fillClockwise ? start - sweep : start;
    const float high = low + sweep;
    std::vector<float> angles{low};
    // The square's corners lie at odd multiples of 45 degrees; between them its edge is straight.
    for (float cornerAngle = std::ceil((low - quarter * 0.5f) / quarter) * quarter + quarter * 0.5f;
         cornerAngle < high; cornerAngle += quarter) {
        if (cornerAngle > low) {
            angles.push_back(cornerAngle);
        }
    }
    angles.push_back(high);

    const glm::vec2 centre = rect.min() + rect.size() * 0.5f;
    const auto vertexAt = [&](glm::vec2 unit) {
        const glm::vec2 fraction = unit * 0.5f + 0.5f; // 0..1 across the rectangle
        return UiVertex{centre + unit * rect.size() * 0.5f, {fraction.x, 1.0f - fraction.y}, colour};
    };
    const UiVertex middle = vertexAt({0.0f, 0.0f});
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const UiVertex a = vertexAt(squareEdge(angles[i]));
        const UiVertex b = vertexAt(squareEdge(angles[i + 1]));
        out.addQuad(texture, middle, a, b, b);
    }
}

} // namespace

void appendImageQuads(GraphicGeometry& out, const UiTexture& texture, const ImageShape& shape,
                      const Rect& rect, const SpriteInfo& sprite, const Color& colour) {
    switch (shape.type) {
    case ImageType::Sliced:
        if (sprite.found && sprite.size.x > 0.0f && sprite.size.y > 0.0f &&
            sprite.border != glm::vec4(0.0f)) {
            addSliced(out, texture, rect, sprite, colour);
            return;
        }
        addPatch(out, texture, wholePicture(rect), colour);
        return;
    case ImageType::Filled: {
        const Rect area = shape.preserveAspect ? fitAspect(rect, sprite) : rect;
        if (shape.fillMethod == FillMethod::Radial360) {
            addRadialFill(out, texture, shape, area, colour);
        } else {
            addLinearFill(out, texture, shape, area, colour);
        }
        return;
    }
    case ImageType::Simple:
        addPatch(out, texture, wholePicture(shape.preserveAspect ? fitAspect(rect, sprite) : rect), colour);
        return;
    }
}

} // namespace Platform
