#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Platform {

// One glyph quad, in pixels relative to the box's pivot, y up. uvMin is the atlas coordinate at the quad's
// min corner (bottom-left), uvMax at its max corner (top-right); atlas rows run from v = 0 downwards the
// glyph, so uvMin.y > uvMax.y.
struct LaidOutGlyph {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    int page = 0;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec4 color{1.0f};
    int character = 0; // the first character of the cluster this glyph draws
};

// One Unicode code point of the visible text (after mark-up is removed; line breaks included), in
// logical order. x is the cursor at the character's left edge, y the top of its line, both relative to the
// pivot. Characters shaped together (a conjunct, a letter with its marks) share the cluster's width evenly.
struct CharacterInfo {
    float x = 0.0f;
    float y = 0.0f;
    float advance = 0.0f;
    int line = 0;
    int cluster = 0; // index of the first character of the shaping cluster it belongs to
};

struct LineInfo {
    int firstCharacter = 0;
    int characterCount = 0;
    float top = 0.0f;      // relative to the pivot
    float height = 0.0f;   // line spacing times the primary font's line height
    float baseline = 0.0f; // relative to the pivot
    float width = 0.0f;    // trailing white space not counted
};

struct TextLayout {
    std::vector<LaidOutGlyph> glyphs;
    std::vector<CharacterInfo> characters;
    std::vector<LineInfo> lines;
    float fontSizeUsed = 0.0f;
    glm::vec2 size{0.0f}; // widest line, sum of line heights

    int characterCount() const { return static_cast<int>(characters.size()); }
    int lineCount() const { return static_cast<int>(lines.size()); }
};

} // namespace Platform
