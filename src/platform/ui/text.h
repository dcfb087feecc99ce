#pragma once

#include <string>

#include "platform/text/text_layout.h"
#include "platform/text/text_settings.h"
#include "platform/ui/graphic.h"
#include "platform/ui/kept_text_layout.h"

namespace Platform {

template <class T> class FieldList;

// A text on the interface canvas, laid out in its rectangle by the text engine (shaping, bidi, line
// breaks, alignment, auto-size) and drawn from the glyph atlas. Sizes are canvas units; glyphs are
// rasterised at the canvas's scale so they stay crisp. Without colour mark-up the text takes its
// colour; mark-up colours replace it for the words they cover.
class Text : public Graphic {
public:
    std::string text; // UTF-8
    std::string font; // family; empty: the default family, which covers every language by fallback
    int fontSize = 14;
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool autoSize = false;
    int autoSizeMin = 10;
    int autoSizeMax = 40;
    bool wrap = true;
    std::string language; // hint for the text engine ("ja"); empty: the default language below

    void setText(std::string value) { text = std::move(value); }

    // Laid out at the canvas's current scale, again only when the text, a setting or the rectangle
    // changed. Positions are screen pixels relative to the rectangle's pivot: per character the
    // cursor at its left edge (y at its line's top), per line its top and height.
    const TextLayout& layout();

    // The language hint of texts that name none (the game's current language).
    static void setDefaultLanguage(std::string language);
    static const std::string& defaultLanguage();

    static void describeFields(FieldList<Text>& fields);

protected:
    void buildGeometry(GraphicGeometry& out, const GeometryContext& context, const RectPlacement& placement,
                       const Color& colour) override;
    bool isGeometryStale(const GeometryContext& context) const override;

private:
    TextSettings currentSettings(float scaleFactor) const;
    bool usesColourMarkup() const;

    KeptTextLayout kept_;
};

} // namespace Platform
