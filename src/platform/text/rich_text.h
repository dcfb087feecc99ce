#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace Platform::TextInternal {

struct CharacterStyle {
    bool hasColor = false;
    glm::vec4 color{1.0f};
    bool bold = false;
};

// The visible text with one style per code point.
struct StyledText {
    std::u32string text;
    std::vector<CharacterStyle> styles;
};

// Removes the <color=#rrggbb[aa]>...</color> and <b>...</b> tags that pair up and applies them; a tag that
// is unknown, malformed or left unpaired stays in the text as written.
StyledText applyMarkup(std::u32string_view text);

// The text as it stands, every character in the default style.
StyledText plainText(std::u32string_view text);

} // namespace Platform::TextInternal
