#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Platform {

// Where a block of text sits in its box: vertical band first, then the horizontal place of each line.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Everything that decides how a text is laid out. Sizes are in pixels; the box's pivot is the origin of
// the layout, with y up.
struct TextSettings {
    float fontSize = 14.0f; // pixels per em
    std::string family;     // empty: the default family, which covers every language by fallback
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1.0f; // times the font's line height
    bool richText = true;     // <color=#rrggbb[aa]>...</color> and <b>...</b>
    bool autoSize = false;    // take the largest size in [autoSizeMin, autoSizeMax] that fits the box
    float autoSizeMin = 10.0f;
    float autoSizeMax = 40.0f;
    glm::vec2 box{0.0f, 0.0f}; // width, height; a zero width never wraps
    glm::vec2 pivot{0.5f, 0.5f};
    bool wrap = true;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string language; // optional hint such as "ja" or "pt_BR": picks the CJK face and break rules

    bool operator==(const TextSettings&) const = default;
};

} // namespace Platform
