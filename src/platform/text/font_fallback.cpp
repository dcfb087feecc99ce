#include "platform/text/font_fallback.h"

#include <array>

namespace Platform::TextInternal {

namespace {

// The default family's name: asking for it means the catalogue, not a fontconfig lookup.
constexpr std::string_view defaultFamily = "Noto Sans";

} // namespace

FontFallback::FontFallback(FontLibrary& fonts, std::string family, FontSlot cjkSlot)
    : fonts_(fonts), family_(family == defaultFamily ? std::string() : std::move(family)), cjkSlot_(cjkSlot) {
}

FontFace* FontFallback::primaryFace(bool bold) {
    if (!family_.empty()) {
        if (FontFace* face = fonts_.familyFace(family_, bold)) {
            return face;
        }
    }
    return fonts_.slotFace(FontSlot::Sans, bold);
}

FontFace* FontFallback::faceFor(char32_t codePoint, UScriptCode script, bool bold) {
    FontFace* family = family_.empty() ? nullptr : fonts_.familyFace(family_, bold);
    if (family && family->hasGlyph(codePoint)) {
        return family;
    }
    const FontSlot scriptSlot = slotForScript(script, cjkSlot_);
    FontFace* scriptFace = fonts_.slotFace(scriptSlot, bold);
    if (scriptFace && scriptFace->hasGlyph(codePoint)) {
        return scriptFace;
    }
    // Nothing has it: the script's face (or the first one there is) draws its missing-glyph box.
    FontFace* standIn = scriptFace ? scriptFace : family;
    const std::array order{FontSlot::Sans, FontSlot::Arabic, FontSlot::Devanagari, FontSlot::Thai, cjkSlot_};
    for (const FontSlot slot : order) {
        if (slot == scriptSlot) {
            continue;
        }
        FontFace* face = fonts_.slotFace(slot, bold);
        if (face && face->hasGlyph(codePoint)) {
            return face;
        }
        standIn = standIn ? standIn : face;
    }
    return standIn;
}

} // namespace Platform::TextInternal
