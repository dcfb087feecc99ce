/*
 * Turns UTF-8 into code points, and code points into the UTF-16 that ICU reads, with index maps in
 * both directions.
 */
#include "platform/text/unicode_text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace Platform::TextInternal {

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string result;
    result.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    std::int32_t offset = 0;
    while (offset < length) {
        UChar32 codePoint = 0;
        // U8_NEXT moves offset past what it read, so the loop always advances; a negative result
        // marks an ill-formed sequence.
        U8_NEXT(bytes, offset, length, codePoint);
        result.push_back(codePoint < 0 ? U'\uFFFD' : static_cast<char32_t>(codePoint));
    }
    return result;
}

// The extra last entries let exclusive ends be mapped too. An a, an emoji that needs two units and
// a b give unitOfCharacter 0, 1, 3, 4 and characterOfUnit 0, 1, 1, 2, 3, so both halves of the
// pair lead to one character.
Utf16Text Utf16Text::from(std::u32string_view text) {
    Utf16Text result;
    result.units.reserve(text.size());
    result.unitOfCharacter.reserve(text.size() + 1);
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto codePoint = static_cast<UChar32>(text[index]);
        result.unitOfCharacter.push_back(static_cast<int>(result.units.size()));
        const int unitCount = U16_LENGTH(codePoint);
        if (unitCount == 1) {
            result.units.push_back(static_cast<char16_t>(codePoint));
        } else {
            result.units.push_back(static_cast<char16_t>(U16_LEAD(codePoint)));
            result.units.push_back(static_cast<char16_t>(U16_TRAIL(codePoint)));
        }
        for (int unit = 0; unit < unitCount; ++unit) {
            result.characterOfUnit.push_back(static_cast<int>(index));
        }
    }
    result.unitOfCharacter.push_back(static_cast<int>(result.units.size()));
    result.characterOfUnit.push_back(static_cast<int>(text.size()));
    return result;
}

} // namespace Platform::TextInternal
