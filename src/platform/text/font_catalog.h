#pragma once

#include <span>
#include <string_view>

#include <unicode/uscript.h>

namespace Platform::TextInternal {

// The Noto faces that together cover the game's languages.
enum class FontSlot {
    Sans,
    Arabic,
    Devanagari,
    Thai,
    Japanese,
    Korean,
    SimplifiedChinese,
    TraditionalChinese,
};

inline constexpr std::size_t fontSlotCount = 8;

struct FontSource {
    FontSlot slot;
    std::string_view regularFile;
    std::string_view boldFile;
    std::string_view collectionFamily; // the face to take from a collection file; empty for single faces
    std::string_view coverage;         // what the face is there for, for error messages
};

std::span<const FontSource> fontSources();
const FontSource& fontSource(FontSlot slot);

// The face meant for a script; cjkSlot is the one CJK face the text uses (see cjkSlotFor).
FontSlot slotForScript(UScriptCode script, FontSlot cjkSlot);

// The CJK face for a language hint ("ja", "ko", "zh", "zh_TW"...); without a usable hint, the text decides:
// kana means Japanese, hangul Korean, otherwise simplified Chinese.
FontSlot cjkSlotFor(std::string_view language, std::u32string_view text);

} // namespace Platform::TextInternal
