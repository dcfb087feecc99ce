/*
 * Decides which font face should draw a piece of text. A constant table ties each slot to its
 * regular and bold files, and two functions choose a slot: cjkSlotFor() settles on one CJK face
 * from the language or the text, and slotForScript() then maps a script to a slot, using that
 * choice for the scripts CJK faces share. Nothing here opens a file or keeps state.
 */
#include "platform/text/font_catalog.h"

#include <array>

namespace Platform::TextInternal {

namespace {

constexpr std::string_view cjkRegular = "NotoSansCJK-Regular.ttc";
constexpr std::string_view cjkBold = "NotoSansCJK-Bold.ttc";

// The four CJK slots name the same two collection files, so the family name is what tells their
// faces apart. The rows must stay in the order of the FontSlot enum.
constexpr std::array sources{
    FontSource{FontSlot::Sans, "NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "", "Latin, Greek and Cyrillic"},
    FontSource{FontSlot::Arabic, "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", "", "Arabic"},
    FontSource{FontSlot::Devanagari, "NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf", "",
               "Devanagari (Hindi)"},
    FontSource{FontSlot::Thai, "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", "", "Thai"},
    FontSource{FontSlot::Japanese, cjkRegular, cjkBold, "Noto Sans CJK JP", "Japanese"},
    FontSource{FontSlot::Korean, cjkRegular, cjkBold, "Noto Sans CJK KR", "Korean"},
    FontSource{FontSlot::SimplifiedChinese, cjkRegular, cjkBold, "Noto Sans CJK SC", "Simplified Chinese"},
    FontSource{FontSlot::TraditionalChinese, cjkRegular, cjkBold, "Noto Sans CJK TC", "Traditional Chinese"},
};

// fontSource() indexes the table by slot.
static_assert(sources.size() == fontSlotCount);
// Checked at compile time, because a row out of order would make fontSource() silently return
// another script's font.
static_assert([] {
    for (std::size_t index = 0; index < sources.size(); ++index) {
        if (static_cast<std::size_t>(sources[index].slot) != index) {
            return false;
        }
    }
    return true;
}());

bool isKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF);
}

bool isHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

} // namespace

std::span<const FontSource> fontSources() {
    return sources;
}

const FontSource& fontSource(FontSlot slot) {
    return sources[static_cast<std::size_t>(slot)];
}

FontSlot slotForScript(UScriptCode script, FontSlot cjkSlot) {
    switch (script) {
    case USCRIPT_ARABIC:
        return FontSlot::Arabic;
    case USCRIPT_DEVANAGARI:
        return FontSlot::Devanagari;
    case USCRIPT_THAI:
        return FontSlot::Thai;
    // Han characters are shared by Chinese, Japanese and Korean, so the script alone cannot pick
    // the face.
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_KATAKANA_OR_HIRAGANA:
    case USCRIPT_HANGUL:
    case USCRIPT_BOPOMOFO:
        return cjkSlot;
    // Scripts without a case of their own, including the common one of digits and punctuation, go
    // to Sans.
    default:
        return FontSlot::Sans;
    }
}

// The language wins over the text and is compared by case-sensitive prefix, so "ja_JP" counts as
// Japanese. For Chinese, "zh_TW" and "zh-Hant" give the traditional face and plain "zh" the
// simplified one.
FontSlot cjkSlotFor(std::string_view language, std::u32string_view text) {
    if (language.starts_with("ja")) {
        return FontSlot::Japanese;
    }
    if (language.starts_with("ko")) {
        return FontSlot::Korean;
    }
    if (language.starts_with("zh")) {
        const bool traditional = language.find("TW") != std::string_view::npos ||
                                 language.find("HK") != std::string_view::npos ||
                                 language.find("Hant") != std::string_view::npos;
        return traditional ? FontSlot::TraditionalChinese : FontSlot::SimplifiedChinese;
    }
    // The first kana or hangul decides; Han characters before it are passed over, as they fit
    // several languages.
    for (const char32_t c : text) {
        if (isKana(c)) {
            return FontSlot::Japanese;
        }
        if (isHangul(c)) {
            return FontSlot::Korean;
        }
    }
    return FontSlot::SimplifiedChinese;
}

} // namespace Platform::TextInternal
