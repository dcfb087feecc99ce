/*
 * Turns canvases and world texts into device meshes and hands the renderer draws over ranges of
 * their indices. Each collect goes through three steps: it builds or keeps every mesh, then finds
 * a texture for each run and emits the draws, then releases the meshes of whatever it did not meet
 * this time. A mesh is kept while its recorded inputs still match, and its runs are kept with it.
 * Runs therefore describe their texture instead of holding a device texture, which is looked up
 * anew on each collect.
 */
#include "platform/ui/interface_render_layer.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/texture_library.h"
#include "platform/text/text_engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/markup_colour.h"
#include "platform/ui/world_text.h"

namespace Platform {
namespace {

// Appends a quad's two triangles and extends the last run, or opens one, for its texture.
template <class Runs>
void addQuadIndices(MeshData& data, Runs& runs, const UiTexture& texture, SlotHandle owner,
                    std::uint32_t firstVertex) {
    const std::uint32_t firstIndex = static_cast<std::uint32_t>(data.indices.size());
    // The corners must come in order round the quad, as both triangles share the diagonal from the
    // first to the third: firstVertex 4 gives 4, 5, 6 and 4, 6, 7. A quad that repeats its last
    // corner simply gets a second triangle without area.
    data.indices.insert(data.indices.end(), {firstVertex, firstVertex + 1, firstVertex + 2, firstVertex,
                                             firstVertex + 2, firstVertex + 3});
    // Only the last run can grow, which keeps the quads in drawing order: textures A, B, A make
    // three runs, not two.
    if (runs.empty() || !(runs.back().texture == texture)) {
        runs.push_back({texture, firstIndex, 0, owner});
    }
    runs.back().indexCount += 6;
}

Vertex flatVertex(glm::vec2 position, glm::vec2 uv, const Color& colour) {
    return {glm::vec3(position, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f), uv, colour};
}

DrawBatch unlitBatch(DeviceMesh mesh, std::uint32_t firstIndex, std::uint32_t indexCount,
                     DeviceTexture texture) {
    DrawBatch batch;
    batch.mesh = mesh;
    batch.firstIndex = firstIndex;
    batch.indexCount = indexCount;
    batch.texture = texture;
    batch.blend = BlendMode::Alpha;
    batch.lit = false;
    batch.receivesShadows = false;
    return batch;
}

} // namespace

InterfaceRenderLayer::InterfaceRenderLayer(Renderer& renderer)
    : device_(renderer.device()), textures_(renderer.textures()), sprites_(renderer.textures()),
      glyphs_(renderer.device(), TextEngine::shared()) {}

// The meshes go back through device_, which is only a reference, so the renderer's device must
// outlive this layer.
InterfaceRenderLayer::~InterfaceRenderLayer() {
    for (const auto& [canvas, mesh] : canvases_) {
        device_.releaseMesh(mesh.handle);
    }
    for (const auto& [text, mesh] : worldTexts_) {
        device_.releaseMesh(mesh.handle);
    }
}

void InterfaceRenderLayer::collect(const Screen& /*screen*/, LayerDraws& draws) {
    // Entries still unmarked when the building is over belong to canvases or texts that have gone,
    // and are released at the end.
    for (auto& [canvas, mesh] : canvases_) {
        mesh.drawn = false;
    }
    for (auto& [text, mesh] : worldTexts_) {
        mesh.drawn = false;
    }
    // Quads first, textures after: laying texts out may add glyphs to the atlas, which should reach
    // the device once per frame, not once per text.
    const std::vector<Canvas*>& canvases = Canvas::inDrawingOrder();
    for (const Canvas* canvas : canvases) {
        // A canvas met for the first time gets an entry here with handle 0, which forces its first
        // build.
        CanvasMesh& mesh = canvases_[canvas];
        mesh.drawn = true;
        buildCanvas(*canvas, mesh);
    }
    for (WorldText* text : WorldText::active()) {
        TextMesh& mesh = worldTexts_[text];
        mesh.drawn = true;
        buildWorldText(*text, mesh);
    }

    for (const Canvas* canvas : canvases) {
        const CanvasMesh& mesh = canvases_[canvas];
        for (const Run& run : mesh.runs) {
            // A run without a texture is left out of the draws but stays in the mesh, so it is
            // asked for again on the next collect without a rebuild.
            if (const auto texture = textureOf(run)) {
                draws.overlay.push_back(unlitBatch(mesh.handle, run.firstIndex, run.indexCount, *texture));
            }
        }
    }
    for (const WorldText* text : WorldText::active()) {
        const TextMesh& mesh = worldTexts_[text];
        for (const Run& run : mesh.runs) {
            if (const auto texture = textureOf(run)) {
                LayerWorldDraw draw;
                draw.batch = unlitBatch(mesh.handle, run.firstIndex, run.indexCount, *texture);
                // The vertices are in the text's local space, so moving or turning a text changes
                // only this matrix and never rebuilds its mesh. The glyph colours are already in
                // the vertices, hence the white.
                draw.instance = {text->transform().localToWorld(), whiteColor};
                draw.centre = text->transform().position();
                draws.world.push_back(draw);
            }
        }
    }
    // The maps are keyed by address and the release reads only the mesh, so an entry may outlast
    // its canvas or text until here.
    releaseUndrawn(canvases_);
    releaseUndrawn(worldTexts_);
}

// Lists the graphics that have vertices, with their versions, and compares that with the list the
// mesh was built from. Any difference, in order too, rebuilds the whole canvas mesh.
void InterfaceRenderLayer::buildCanvas(const Canvas& canvas, CanvasMesh& mesh) {
    const std::vector<CanvasGraphic>& graphics = canvas.graphics();
    const GeometryContext context{&sprites_, canvas.scaleFactor()};
    order_.clear();
    for (const CanvasGraphic& item : graphics) {
        const GraphicGeometry& geometry = item.graphic->geometry(context, item.groups.alpha);
        // Leaving out empty graphics means that one coming or going causes no rebuild.
        if (!geometry.vertices.empty()) {
            order_.push_back({item.graphic, geometry.version});
        }
    }
    // An empty canvas matches its empty built list from the start, so the handle test is what lets
    // the first build through.
    if (mesh.handle != 0 && order_ == mesh.built) {
        return;
    }
    mesh.built = order_;
    mesh.runs.clear();
    MeshData& data = mesh.data;
    data.vertices.clear();
    data.indices.clear();
    for (const CanvasGraphic& item : graphics) {
        const GraphicGeometry& geometry = item.graphic->geometry(context, item.groups.alpha);
        for (const UiQuadRun& run : geometry.runs) {
            for (std::uint32_t quad = run.firstQuad; quad < run.firstQuad + run.quadCount; ++quad) {
                const auto firstVertex = static_cast<std::uint32_t>(data.vertices.size());
                for (std::uint32_t corner = 0; corner < 4; ++corner) {
                    // Quads are stored as four vertices in a row: quad 3 is vertices 12 to 15.
                    const UiVertex& vertex = geometry.vertices[quad * 4 + corner];
                    data.vertices.push_back(
                        flatVertex(vertex.position * context.scaleFactor, vertex.uv, vertex.color));
                }
                // A run may carry on from the previous graphic when the texture is the same; its
                // owner stays the graphic that opened it.
                addQuadIndices(data, mesh.runs, run.texture, item.graphic->handle(), firstVertex);
            }
        }
    }
    data.finish();
    mesh.handle = device_.uploadMesh(data, mesh.handle);
}

void InterfaceRenderLayer::buildWorldText(WorldText& text, TextMesh& mesh) {
    const TextLayout& layout = text.layout();
    TextSettings settings = text.currentSettings();
    // These four values are all that decides whether the mesh is kept, so anything else that comes
    // to affect the vertices must be compared and recorded here too.
    if (mesh.handle != 0 && mesh.text == text.text && mesh.settings == settings &&
        mesh.colour == text.color && mesh.fontSize == text.fontSize) {
        return;
    }
    mesh.text = text.text;
    mesh.settings = std::move(settings);
    mesh.colour = text.color;
    mesh.fontSize = text.fontSize;
    mesh.runs.clear();
    MeshData& data = mesh.data;
    data.vertices.clear();
    data.indices.clear();
    // Scales the layout's units to the text's own: with a fontSize a quarter of rasterPixelsPerEm,
    // a glyph 32 wide becomes 8 wide.
    const float unit = text.fontSize / WorldText::rasterPixelsPerEm;
    UiTexture texture{UiTexture::Kind::GlyphPage, {}, 0};
    for (const LaidOutGlyph& glyph : layout.glyphs) {
        // With a white tint, tagged glyphs keep their own colour and only fade with the text: a
        // tag alpha of 1 in a text of alpha 0.5 gives 0.5.
        const Color colour = glyphColour(glyph.color, text.color, whiteColor);
        if (colour.w <= 0.0f) {
            continue;
        }
        texture.page = glyph.page;
        const glm::vec2 min = glyph.min * unit;
        const glm::vec2 max = glyph.max * unit;
        const auto firstVertex = static_cast<std::uint32_t>(data.vertices.size());
        data.vertices.push_back(flatVertex(min, glyph.uvMin, colour));
        data.vertices.push_back(flatVertex({min.x, max.y}, {glyph.uvMin.x, glyph.uvMax.y}, colour));
        data.vertices.push_back(flatVertex(max, glyph.uvMax, colour));
        data.vertices.push_back(flatVertex({max.x, min.y}, {glyph.uvMax.x, glyph.uvMin.y}, colour));
        addQuadIndices(data, mesh.runs, texture, text.handle(), firstVertex);
    }
    data.finish();
    mesh.handle = device_.uploadMesh(data, mesh.handle);
}

std::optional<DeviceTexture> InterfaceRenderLayer::textureOf(const Run& run) {
    const UiTexture& texture = run.texture;
    switch (texture.kind) {
    case UiTexture::Kind::None:
        // Handle 0 still counts as a texture here, so the run is drawn; only an empty result drops
        // it.
        return DeviceTexture{0};
    case UiTexture::Kind::GlyphPage:
        return glyphs_.page(texture.page);
    case UiTexture::Kind::Sprite:
        break;
    }
    const auto& found = textures_.find(texture.sprite);
    if (found) {
        return found.value().handle;
    }
    // Keyed by the message, so several images failing with the same one are logged once, naming
    // only the first owner met.
    if (!reported_.contains(found.error().message)) {
        reported_.insert(found.error().message);
        // The run may have been kept since an earlier frame, so its owner is held as a handle and
        // may no longer resolve.
        const Component* owner = World::current().resolveComponent(run.owner);
        const std::string where =
            owner != nullptr ? owner->object().path() : std::string("a destroyed object");
        Log::error("Image on " + where + ": " + found.error().message + "; it draws nothing");
    }
    return std::nullopt;
}

// Serves both maps, whose meshes each have drawn and handle. The device mesh is released before
// the erase, as the entry holds its handle.
template <class Meshes> void InterfaceRenderLayer::releaseUndrawn(Meshes& meshes) {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (!it->second.drawn) {
            device_.releaseMesh(it->second.handle);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Platform
