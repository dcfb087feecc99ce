#pragma once

#include <glm/vec4.hpp>

#include "platform/graphics/color.h"

namespace Platform {

// Texts are laid out with this base colour, which no colour tag can produce (tags give whole
// 1/255 steps), so that a glyph tells whether mark-up coloured it, and the layout does not depend
// on the text's colour: fading a text never lays it out again.
inline constexpr glm::vec4 unmarkedGlyphColour{0.0012345f, 1.0f, 1.0f, 1.0f};

// A glyph's final colour: the text's own where no tag coloured it; else the tag's, faded with the
// text (its alpha) and tinted like it (tint).
inline Color glyphColour(const glm::vec4& laidOut, const Color& textColour, const Color& tint) {
    if (laidOut == unmarkedGlyphColour) {
        return textColour;
    }
    return {laidOut.x * tint.x, laidOut.y * tint.y, laidOut.z * tint.z, laidOut.w * textColour.w};
}

} // namespace Platform
