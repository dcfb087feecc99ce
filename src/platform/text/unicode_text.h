#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform::TextInternal {

// UTF-8 to code points; every ill-formed sequence becomes U+FFFD, so no text is silently dropped.
std::u32string decodeUtf8(std::string_view utf8);

// A run of code points in UTF-16 for ICU, with the index maps between code points and code units.
struct Utf16Text {
    std::u16string units;
    std::vector<int> characterOfUnit; // one per unit, plus the end
    std::vector<int> unitOfCharacter; // one per code point, plus the end

    static Utf16Text from(std::u32string_view text);
};

} // namespace Platform::TextInternal
