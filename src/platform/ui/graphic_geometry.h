#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/color.h"

namespace Platform {

// One corner of an interface quad, in canvas units.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color = whiteColor;
};

// What a run of quads samples: a sprite by name, a page of the text engine's glyph atlas, or nothing
// (plain colour).
struct UiTexture {
    enum class Kind : std::uint8_t { None, Sprite, GlyphPage };
    Kind kind = Kind::None;
    std::string sprite;
    int page = 0;
    friend bool operator==(const UiTexture&, const UiTexture&) = default;
};

// Quads of one texture: vertices[4 * firstQuad ...], each quad's corners bottom-left, top-left,
// top-right, bottom-right (a triangle repeats a corner).
struct UiQuadRun {
    UiTexture texture;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

struct GraphicGeometry {
    std::vector<UiVertex> vertices;
    std::vector<UiQuadRun> runs;
    // Rises with every rebuild, so that a canvas knows when to rebuild its mesh.
    std::uint64_t version = 0;

    void clear() {
        vertices.clear();
        runs.clear();
    }
    // Appends a quad of the given texture, joining the last run when it has the same texture.
    void addQuad(const UiTexture& texture, const UiVertex& bottomLeft, const UiVertex& topLeft,
                 const UiVertex& topRight, const UiVertex& bottomRight);
    std::uint32_t quadCount() const { return static_cast<std::uint32_t>(vertices.size() / 4); }
};

// A sprite's picture size and its nine-slice border (left, bottom, right, top), in sprite pixels.
struct SpriteInfo {
    bool found = false;
    glm::vec2 size{0.0f};
    glm::vec4 border{0.0f};
};

// The answer for a name never changes, so callers may keep it.
class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    virtual SpriteInfo find(std::string_view name) = 0;
};

// What geometry builders read besides their own fields.
struct GeometryContext {
    SpriteSource* sprites = nullptr; // null: sprite sizes unknown (no renderer), borders ignored
    float scaleFactor = 1.0f;        // of the graphic's canvas
};

} // namespace Platform
