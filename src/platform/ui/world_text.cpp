/*
 * Lays out scene text through a kept layout and holds a process-wide list of enabled texts. layout
 * builds the settings afresh on each call and leaves it to kept_ to decide whether they differ.
 * onEnabled and onDisabled must stay paired, since the list holds plain pointers that it does not
 * own.
 */
#include "platform/ui/world_text.h"

#include "platform/text/text_engine.h"
#include "platform/ui/markup_colour.h"
#include "platform/ui/text.h"

namespace Platform {
namespace {

std::vector<WorldText*>& activeWorldTexts() {
    static std::vector<WorldText*> texts;
    return texts;
}

} // namespace

TextSettings WorldText::currentSettings() const {
    TextSettings settings;
    // The fixed raster size stands in for fontSize, so resizing the text leaves these settings
    // equal. At fontSize 2 one raster pixel is 2 / 64 = 0.03125 world units.
    settings.fontSize = rasterPixelsPerEm;
    settings.family = font;
    settings.bold = bold;
    settings.alignment = alignment;
    settings.richText = richText;
    settings.box = glm::vec2(0.0f); // a point: never wraps, the alignment places the block around it
    settings.pivot = glm::vec2(0.5f);
    settings.wrap = false;
    // The component's own color stays out of the settings too, so a tween of it does not force a
    // new layout.
    settings.color = unmarkedGlyphColour;
    settings.language = Text::defaultLanguage();
    return settings;
}

const TextLayout& WorldText::layout() {
    return kept_.get(text, currentSettings());
}

const std::vector<WorldText*>& WorldText::active() {
    return activeWorldTexts();
}

void WorldText::onEnabled() {
    activeWorldTexts().push_back(this);
}

void WorldText::onDisabled() {
    // Removes every entry equal to this; one left behind would dangle once the component is
    // destroyed.
    std::erase(activeWorldTexts(), this);
}

} // namespace Platform
