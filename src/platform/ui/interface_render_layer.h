#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/mesh_data.h"
#include "platform/graphics/render_layer.h"
#include "platform/text/text_settings.h"
#include "platform/ui/canvas_graphics.h"
#include "platform/ui/glyph_page_textures.h"
#include "platform/ui/sprite_catalog.h"

namespace Platform {

class Canvas;
class Component;
class Renderer;
class TextureLibrary;
class WorldText;

// Draws the interface through the renderer: every enabled canvas over the 3D scene in sorting
// order, its graphics in tree order, one mesh per canvas whose runs of equal texture are one draw
// each; and the world texts among the scene's blended parts. A canvas's mesh is rebuilt (and
// uploaded) only when one of its graphics rebuilt its quads or the set of graphics changed; sprites
// come from the renderer's image folders, glyphs from the text engine's atlas pages.
class InterfaceRenderLayer : public RenderLayer {
public:
    explicit InterfaceRenderLayer(Renderer& renderer);
    ~InterfaceRenderLayer() override;

    void collect(const Screen& screen, LayerDraws& draws) override;

private:
    struct Run {
        UiTexture texture;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        SlotHandle owner; // the component of its first quad, named when its texture cannot be had
    };
    struct BuiltGraphic {
        const Graphic* graphic;
        std::uint64_t version;
        friend bool operator==(const BuiltGraphic&, const BuiltGraphic&) = default;
    };
    struct CanvasMesh {
        MeshData data;
        DeviceMesh handle = 0;
        std::vector<BuiltGraphic> built;
        std::vector<Run> runs;
        bool drawn = false;
    };
    struct TextMesh {
        MeshData data;
        DeviceMesh handle = 0;
        std::vector<Run> runs;
        std::string text;
        TextSettings settings;
        Color colour{-1.0f};
        float fontSize = 0.0f;
        bool drawn = false;
    };

    void buildCanvas(const Canvas& canvas, CanvasMesh& mesh);
    void buildWorldText(WorldText& text, TextMesh& mesh);
    // Nothing for a sprite that cannot be had (reported once, naming the run's owner).
    std::optional<DeviceTexture> textureOf(const Run& run);
    template <class Meshes> void releaseUndrawn(Meshes& meshes);

    RenderDevice& device_;
    TextureLibrary& textures_;
    SpriteCatalog sprites_;
    GlyphPageTextures glyphs_;
    std::unordered_map<const Canvas*, CanvasMesh> canvases_;
    std::unordered_map<const WorldText*, TextMesh> worldTexts_;
    std::vector<BuiltGraphic> order_;
    std::set<std::string, std::less<>> reported_;
};

} // namespace Platform
