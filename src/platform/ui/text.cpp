/*
 * Lays text out in screen pixels and draws it in canvas units. currentSettings gathers the inputs
 * of a layout, and kept_ compares them with those of the layout it holds, both to answer
 * isGeometryStale and to decide whether layout() must work again. buildGeometry then turns each
 * glyph into a quad, scaled back and tinted.
 */
#include "platform/ui/text.h"

#include "platform/text/text_engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/markup_colour.h"

namespace Platform {
namespace {

std::string& languageOfUnnamedTexts() {
    static std::string language;
    return language;
}

float scaleOf(const Graphic& graphic) {
    const Canvas* canvas = graphic.canvas();
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

} // namespace

void Text::setDefaultLanguage(std::string language) {
    languageOfUnnamedTexts() = std::move(language);
}

const std::string& Text::defaultLanguage() {
    return languageOfUnnamedTexts();
}

TextSettings Text::currentSettings(float scaleFactor) const {
    const RectPlacement placement = currentPlacement();
    TextSettings settings;
    settings.fontSize = static_cast<float>(fontSize) * scaleFactor;
    settings.family = font;
    settings.bold = bold;
    settings.alignment = alignment;
    settings.lineSpacing = lineSpacing;
    settings.richText = richText;
    settings.autoSize = autoSize;
    settings.autoSizeMin = static_cast<float>(autoSizeMin) * scaleFactor;
    settings.autoSizeMax = static_cast<float>(autoSizeMax) * scaleFactor;
    // Box and font sizes must be scaled alike or lines would break elsewhere: at scale 2, size 14
    // in a box 100 wide becomes 28 in 200. The pivot is a fraction and stays as it is.
    settings.box = placement.size * scaleFactor;
    settings.pivot = placement.pivot;
    settings.wrap = wrap;
    // A fixed marker instead of the text's colour, so recolouring or fading does not force a new
    // layout; glyphColour puts the real colour in when drawing.
    settings.color = unmarkedGlyphColour;
    settings.language = language.empty() ? defaultLanguage() : language;
    return settings;
}

const TextLayout& Text::layout() {
    return kept_.get(text, currentSettings(scaleOf(*this)));
}

bool Text::isGeometryStale(const GeometryContext& context) const {
    return kept_.isStale(text, currentSettings(context.scaleFactor));
}

void Text::buildGeometry(GraphicGeometry& out, const GeometryContext& context,
                         const RectPlacement& /*placement*/, const Color& colour) {
    // Done before the transparency test so that kept_ is brought up to date even for an invisible
    // text; otherwise it would go on being reported as stale.
    const TextLayout& laidOut = layout();
    if (colour.w <= 0.0f) {
        return;
    }
    // At scale 2 a glyph edge at 30 pixels lies at 15 units. A scale of zero falls back to 1 to
    // avoid the division.
    const float toLocal = context.scaleFactor > 0.0f ? 1.0f / context.scaleFactor : 1.0f;
    UiTexture texture{UiTexture::Kind::GlyphPage, {}, 0};
    for (const LaidOutGlyph& glyph : laidOut.glyphs) {
        texture.page = glyph.page;
        const Color tinted = glyphColour(glyph.color, colour, stateTint());
        const glm::vec2 min = glyph.min * toLocal;
        const glm::vec2 max = glyph.max * toLocal;
        out.addQuad(texture, {min, glyph.uvMin, tinted},
                    {{min.x, max.y}, {glyph.uvMin.x, glyph.uvMax.y}, tinted}, {max, glyph.uvMax, tinted},
                    {{max.x, min.y}, {glyph.uvMax.x, glyph.uvMin.y}, tinted});
    }
}

} // namespace Platform
