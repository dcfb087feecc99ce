/*
 * Builds the frame's packet in two stages. The collecting methods first append every drawn copy to
 * collected_ and note its index in the opaque, caster or blended list, while opaque parts of
 * static renderers go to static_ instead. buildBatches then sorts those lists and copies the
 * instances into instances_ in that order, so that each batch covers one unbroken range. The light
 * is set up in between, because it needs the boxes gathered by the first stage and decides whether
 * the second makes shadow batches. The packet only views the collector's arrays, so it holds until
 * the next collect().
 */
#include "platform/graphics/render_collector.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/directional_light.h"
#include "platform/graphics/mesh_library.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/primitive_meshes.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/texture_library.h"

namespace Platform {
namespace {

// Both the interval between sweeps and the least idle time before a release. A mesh last drawn in
// frame 1 is 119 frames old at the sweep in frame 120 and stays; the sweep in frame 240 can
// release it.
constexpr std::uint64_t meshKeepFrames = 120;

// Maps the shadow projection's -1..1 cube onto the map's 0..1 texture and depth range.
const glm::mat4 toShadowTexture =
    glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));

// Alpha below 1 is enough, whatever the flag says: a static part fading from 1 to 0.9 leaves the
// merged meshes for the blended list.
bool isBlended(const Material& material) {
    return material.transparent || material.color.w < 1.0f;
}

// Runs of equal items become one draw each: `same` compares neighbours, `start` opens a batch for
// the first item of a run, `instanceOf` names each item's collected instance.
template <class Item, class Same, class Start, class InstanceOf>
void emitRuns(const std::vector<Item>& items, const std::vector<InstanceData>& collected,
              std::vector<InstanceData>& instances, std::vector<DrawBatch>& batches, Same same, Start start,
              InstanceOf instanceOf) {
    // Only neighbours are compared, so the items must already be sorted with equal ones together.
    // Items A A B, with one instance already in the array, give a batch with first 1 and count 2,
    // then one with first 3 and count 1.
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first item always opens a batch, so it never joins one that was in the array before,
        // such as the static casters' batch in the shadow pass.
        if (i == 0 || !same(items[i - 1], items[i])) {
            DrawBatch batch = start(items[i]);
            batch.firstInstance = static_cast<std::uint32_t>(instances.size());
            batch.instanceCount = 0;
            batches.push_back(batch);
        }
        instances.push_back(collected[instanceOf(items[i])]);
        ++batches.back().instanceCount;
    }
}

} // namespace

// A negative shadow map size becomes 0, which turns shadows off in setUpLight.
RenderCollector::RenderCollector(RenderDevice& device, MeshLibrary& meshes, TextureLibrary& textures,
                                 int shadowMapSize)
    : device_(device), meshes_(meshes), textures_(textures), shadowMapSize_(std::max(shadowMapSize, 0)),
      static_(device) {
    // All sprites share this quad. It stays out of deviceMeshes_, so the sweep never releases it
    // and the destructor has to.
    quad_ = device_.uploadMesh(makePrimitiveMesh("quad"));
}

// Uses the device, which must therefore outlive the collector.
RenderCollector::~RenderCollector() {
    for (const auto& [data, entry] : deviceMeshes_) {
        device_.releaseMesh(entry.handle);
    }
    device_.releaseMesh(quad_);
}

const FramePacket& RenderCollector::collect(const Screen& screen, const LayerDraws& layers,
                                            FrameStatistics& statistics) {
    // Counted up before anything is collected, as deviceMeshOf stamps the meshes it hands out with
    // this number.
    ++frame_;
    collected_.clear();
    opaqueItems_.clear();
    casterItems_.clear();
    blendedItems_.clear();
    casterBox_ = {};
    sceneBox_ = {};
    eye_ = glm::vec3(0.0f);
    static_.begin();

    packet_ = {};
    packet_.width = screen.width;
    packet_.height = screen.height;
    packet_.light.shadowMapSize = shadowMapSize_;
    const Camera* camera = Camera::main();
    // Without a main camera, or with an empty drawable area, no 3D content is collected and the
    // aspect ratio's division by zero is avoided. The steps after this block still run, so the
    // overlay is drawn over the default clear colour.
    if (camera != nullptr && screen.width > 0 && screen.height > 0) {
        packet_.clearColor = camera->backgroundColor;
        packet_.view = camera->viewMatrix();
        packet_.projection =
            camera->projectionMatrix(static_cast<float>(screen.width) / static_cast<float>(screen.height));
        eye_ = camera->transform().position();
        const glm::vec3 forward = camera->transform().forward();
        collectMeshes(eye_, forward);
        collectSprites(eye_, forward);
        collectLayerParts(layers, eye_, forward);
    }
    // Closes what begin() opened. It has to come after the last add() in collectMeshes and before
    // buildBatches reads the groups and casters.
    statistics.staticBatchRebuilds = static_.end(eye_) ? 1 : 0;
    setUpLight();
    buildBatches(layers);
    // Safe for the packet just built: meshes used this frame have an age of 0, so the sweep leaves
    // their handles alone.
    if (frame_ % meshKeepFrames == 0) {
        releaseUnusedMeshes();
    }
    return packet_;
}

// Sorts each renderer's parts into static, opaque or blended, and widens the boxes the shadow
// projection is fitted to. Parts of one renderer share its placement, its reach and its device
// mesh, and differ in index run and material.
void RenderCollector::collectMeshes(const glm::vec3& eye, const glm::vec3& forward) {
    static const Material defaultMaterial;
    for (MeshRenderer* renderer : RenderRegistry::meshRenderers().items()) {
        const std::shared_ptr<const MeshData>* found = meshOf(*renderer);
        if (found == nullptr || (*found)->subMeshes.empty()) {
            continue;
        }
        const MeshData& mesh = **found;
        const DeviceMesh handle = deviceMeshOf(*found);
        const glm::mat4& world = renderer->transform().localToWorld();
        // A negative determinant means an odd number of flipped axes: scale (-1, 1, 1) gives -1
        // and mirrors, while (-1, -1, 1) gives 1 and is merely a half turn.
        const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
        WorldBox placed;
        placed.add(mesh.bounds, world);
        const float reach = placed.farthestFrom(eye);
        const auto& materials = renderer->sharedMaterials;
        if (materials.empty()) {
            report(*renderer, "MeshRenderer", "has no material; drawn in plain white");
        }
        bool opaqueSeen = false;
        std::uint32_t firstInstance = UINT32_MAX;
        for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s) {
            // Parts beyond the last material reuse it: three parts with two materials take 0, 1
            // and 1. The empty list is handled first, since size() - 1 would wrap around there.
            const Material* material =
                materials.empty() ? &defaultMaterial : materials[std::min(s, materials.size() - 1)].get();
            const SubMesh& run = mesh.subMeshes[s];
            if (material == nullptr || run.indexCount == 0 || material->color.w <= 0.0f) {
                continue; // an empty slot, an empty part, or faded out
            }
            const DeviceTexture texture = textureOf(*material, *renderer);
            const bool blended = isBlended(*material);
            opaqueSeen = opaqueSeen || !blended;
            // Merged parts get no entry in collected_, because their placement goes into the
            // static mesh. Blended parts of a static renderer carry on below, as they must be
            // sorted by depth every frame.
            if (renderer->isStatic && !blended) {
                static_.add(mesh, s, world, material->color, texture, renderer->receiveShadows,
                            renderer->castShadows);
                continue;
            }
            const auto instance = static_cast<std::uint32_t>(collected_.size());
            collected_.push_back({world, material->color, material->shininess});
            // Kept for the shadow pass, which needs only the placement, and that is the same in
            // all instances of this renderer.
            firstInstance = std::min(firstInstance, instance);
            if (!blended) {
                opaqueItems_.push_back(
                    {{texture, handle, run.firstIndex, run.indexCount, renderer->receiveShadows, mirrored},
                     reach,
                     instance});
                continue;
            }
            DrawBatch batch;
            batch.mesh = handle;
            batch.firstIndex = run.firstIndex;
            batch.indexCount = run.indexCount;
            batch.texture = texture;
            batch.blend = BlendMode::Alpha;
            batch.receivesShadows = renderer->receiveShadows;
            batch.mirrored = mirrored;
            // The centre of the whole mesh, so the blended parts of one renderer tie in depth and
            // keep their part order through the sequence number. Depth runs along the view
            // direction: a centre 3 ahead and 4 to the side counts as 3, not 5.
            const glm::vec3 centre =
                glm::vec3(world * glm::vec4((mesh.bounds.min + mesh.bounds.max) * 0.5f, 1.0f));
            // Meshes sort at order 0: a sprite at -1 is drawn before them, one at 1 after them.
            blendedItems_.push_back({0, glm::dot(centre - eye, forward),
                                     static_cast<std::uint32_t>(blendedItems_.size()), batch, instance});
        }
        sceneBox_.add(placed);
        // One opaque part is enough for a moving renderer to cast with its whole mesh; a wholly
        // blended one casts nothing. Static casters widen the box too, but are drawn from static_.
        // For a moving renderer, opaqueSeen also guarantees that firstInstance was set.
        if (renderer->castShadows && opaqueSeen) {
            casterBox_.add(placed);
            if (!renderer->isStatic) {
                casterItems_.push_back(
                    {handle, static_cast<std::uint32_t>(mesh.indices.size()), mirrored, firstInstance});
            }
        }
    }
}

// Sprites join the blended list as unlit quads, sized so that the picture's longer side spans one
// unit before the object's own scale.
void RenderCollector::collectSprites(const glm::vec3& eye, const glm::vec3& forward) {
    for (SpriteRenderer* sprite : RenderRegistry::spriteRenderers().items()) {
        if (sprite->spriteName.empty() || sprite->color.w <= 0.0f) {
            continue;
        }
        const Result<TextureLibrary::Texture>& texture = textures_.find(sprite->spriteName);
        if (!texture) {
            report(*sprite, "SpriteRenderer", texture.error().message);
            continue;
        }
        const float width = static_cast<float>(std::max(texture.value().width, 1));
        const float height = static_cast<float>(std::max(texture.value().height, 1));
        const float longer = std::max(width, height);
        const glm::mat4& world = sprite->transform().localToWorld();
        const glm::vec3 position = glm::vec3(world[3]);
        // Seen from its back (+z side) the quad would show the picture mirrored: flip it to read right.
        const bool fromBehind = glm::dot(eye - position, glm::vec3(world[2])) > 0.0f;
        // A picture of 200 by 100 gives (1, 0.5), or (-1, 0.5) from behind. The sizes are at least
        // 1, so the division is never by zero.
        const glm::vec3 size{(fromBehind ? -width : width) / longer, height / longer, 1.0f};
        const auto instance = static_cast<std::uint32_t>(collected_.size());
        collected_.push_back({glm::scale(world, size), sprite->color});
        DrawBatch batch;
        batch.mesh = quad_;
        batch.firstIndex = 0;
        batch.indexCount = 6;
        batch.texture = texture.value().handle;
        batch.blend = BlendMode::Alpha;
        batch.lit = false;
        batch.receivesShadows = false;
        blendedItems_.push_back({sprite->sortingOrder, glm::dot(position - eye, forward),
                                 static_cast<std::uint32_t>(blendedItems_.size()), batch, instance});
    }
}

// Layer parts sort among the meshes and sprites by their own order and centre. Any instance range
// in the incoming batch is overwritten when emitRuns opens the run.
void RenderCollector::collectLayerParts(const LayerDraws& layers, const glm::vec3& eye,
                                        const glm::vec3& forward) {
    for (const LayerWorldDraw& draw : layers.world) {
        const auto instance = static_cast<std::uint32_t>(collected_.size());
        collected_.push_back(draw.instance);
        DrawBatch batch = draw.batch;
        batch.blend = BlendMode::Alpha;
        blendedItems_.push_back({draw.sortingOrder, glm::dot(draw.centre - eye, forward),
                                 static_cast<std::uint32_t>(blendedItems_.size()), batch, instance});
    }
}

// Reads the boxes and the packet's view and projection, so it must follow the collecting. Without
// a sun, a fixed slanting light without shadows stands in.
void RenderCollector::setUpLight() {
    LightSetup& light = packet_.light;
    if (const DirectionalLight* sun = DirectionalLight::main()) {
        light.direction = glm::normalize(sun->transform().forward());
        light.color = sun->color * sun->intensity;
        light.ambient = sun->ambientColor;
        light.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    } else {
        light.direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
        light.color = Color(0.75f, 0.75f, 0.75f, 1.0f);
        light.ambient = Color(0.45f, 0.45f, 0.45f, 1.0f);
        light.shadowStrength = 0.0f;
    }
    // Strength 0 is the switch for the whole shadow pass: the matrices below stay identity and
    // buildBatches makes no caster batches.
    if (shadowMapSize_ == 0 || casterBox_.empty()) {
        light.shadowStrength = 0.0f;
    }
    if (light.shadowStrength > 0.0f) {
        light.shadowViewProjection = fitShadowViewProjection(light.direction, casterBox_, sceneBox_,
                                                             packet_.projection * packet_.view);
        light.shadowTexture = toShadowTexture * light.shadowViewProjection;
    }
}

// Lays out instances_ as the plain instance, then the opaque runs, the shadow casters and the
// blended runs. An object in both the opaque and the shadow pass is copied twice, since each pass
// needs its own order for unbroken ranges.
void RenderCollector::buildBatches(const LayerDraws& layers) {
    instances_.clear();
    shadowBatches_.clear();
    opaqueBatches_.clear();
    transparentBatches_.clear();
    overlayBatches_.clear();
    // The merged static meshes are already in world space: one plain instance serves them all.
    const auto plain = static_cast<std::uint32_t>(instances_.size());
    instances_.push_back({glm::mat4(1.0f), whiteColor});
    const auto staticBatch = [&](const StaticBatch::Group& group) {
        DrawBatch batch;
        batch.mesh = group.mesh;
        batch.indexCount = group.indexCount;
        batch.texture = group.texture;
        batch.receivesShadows = group.receivesShadows;
        batch.firstInstance = plain;
        batch.instanceCount = 1;
        return batch;
    };

    // Each run of one mesh part front to back, then the runs and the merged static groups too.
    std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
        // The key leads so that equal parts lie together for emitRuns; reach then orders each run
        // front to back. The instance index settles ties, as std::sort does not keep the order of
        // equal items.
        return std::tie(a.key, a.reach, a.instance) < std::tie(b.key, b.reach, b.instance);
    });
    opaqueDraws_.clear();
    emitRuns(
        opaqueItems_, collected_, instances_, opaqueBatches_,
        [](const OpaqueItem& a, const OpaqueItem& b) { return a.key == b.key; },
        [&](const OpaqueItem& item) {
            // The run's first item is its nearest, so its reach stands for the run. The batch is
            // left blank because its instance count is still growing.
            opaqueDraws_.push_back({item.reach, static_cast<std::uint32_t>(opaqueDraws_.size()), {}});
            DrawBatch batch;
            batch.mesh = item.key.mesh;
            batch.firstIndex = item.key.firstIndex;
            batch.indexCount = item.key.indexCount;
            batch.texture = item.key.texture;
            batch.receivesShadows = item.key.receivesShadows;
            batch.mirrored = item.key.mirrored;
            return batch;
        },
        [](const OpaqueItem& item) { return item.instance; });
    // Entry i of both arrays belongs to the same run, which holds only until the static groups are
    // appended and the draws sorted.
    for (std::size_t i = 0; i < opaqueBatches_.size(); ++i) {
        opaqueDraws_[i].batch = opaqueBatches_[i];
    }
    for (const StaticBatch::Group& group : static_.groups()) {
        opaqueDraws_.push_back(
            {group.reach, static_cast<std::uint32_t>(opaqueDraws_.size()), staticBatch(group)});
    }
    std::sort(opaqueDraws_.begin(), opaqueDraws_.end(), [](const OpaqueDraw& a, const OpaqueDraw& b) {
        return std::tie(a.reach, a.sequence) < std::tie(b.reach, b.sequence);
    });
    // Refilled in drawing order. Moving a batch is harmless, as it carries its own instance range.
    opaqueBatches_.clear();
    for (const OpaqueDraw& draw : opaqueDraws_) {
        opaqueBatches_.push_back(draw.batch);
    }

    if (packet_.light.shadowStrength > 0.0f) {
        if (static_.casters().indexCount > 0) {
            shadowBatches_.push_back(staticBatch(static_.casters()));
        }
        std::sort(casterItems_.begin(), casterItems_.end(), [](const CasterItem& a, const CasterItem& b) {
            // Texture and shadow reception do not matter here: two copies of a mesh with different
            // textures take two opaque draws but share one shadow draw. Mirrored copies stay apart
            // because their faces wind the other way.
            return std::tie(a.mesh, a.mirrored, a.instance) < std::tie(b.mesh, b.mirrored, b.instance);
        });
        emitRuns(
            casterItems_, collected_, instances_, shadowBatches_,
            [](const CasterItem& a, const CasterItem& b) {
                return a.mesh == b.mesh && a.mirrored == b.mirrored;
            },
            [](const CasterItem& item) {
                DrawBatch batch;
                batch.mesh = item.mesh;
                batch.indexCount = item.indexCount;
                batch.mirrored = item.mirrored;
                return batch;
            },
            [](const CasterItem& item) { return item.instance; });
    }

    // Lower sorting orders first; within one, the farthest first; ties in the order collected.
    std::sort(blendedItems_.begin(), blendedItems_.end(), [](const BlendedItem& a, const BlendedItem& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.sequence < b.sequence;
    });
    emitRuns(
        blendedItems_, collected_, instances_, transparentBatches_,
        [](const BlendedItem& a, const BlendedItem& b) {
            // Merges only what the sort left side by side, so the drawing order is kept: textures
            // A, B, A take three draws. The blend mode needs no comparison, since every item here
            // was given Alpha.
            return a.batch.mesh == b.batch.mesh && a.batch.firstIndex == b.batch.firstIndex &&
                   a.batch.indexCount == b.batch.indexCount && a.batch.texture == b.batch.texture &&
                   a.batch.lit == b.batch.lit && a.batch.receivesShadows == b.batch.receivesShadows &&
                   a.batch.mirrored == b.batch.mirrored;
        },
        [](const BlendedItem& item) { return item.batch; },
        [](const BlendedItem& item) { return item.instance; });

    // The overlay's vertices are already in screen pixels: the plain instance serves them too.
    for (DrawBatch batch : layers.overlay) {
        // Set on a copy, so the layers' own batches stay unchanged whatever they asked for.
        batch.blend = BlendMode::Alpha;
        batch.lit = false;
        batch.receivesShadows = false;
        batch.firstInstance = plain;
        batch.instanceCount = 1;
        overlayBatches_.push_back(batch);
    }
    // One unit is one pixel: at 800 by 600, the point (400, 300) lands in the middle of the
    // screen. The lower bound of 1 keeps an empty area from dividing by zero.
    packet_.overlayProjection = glm::ortho(0.0f, static_cast<float>(std::max(packet_.width, 1)), 0.0f,
                                           static_cast<float>(std::max(packet_.height, 1)), -1.0f, 1.0f);

    // The views are taken last because an array that grew afterwards could move its storage and
    // leave them dangling.
    packet_.instances = instances_;
    packet_.shadowCasters = shadowBatches_;
    packet_.opaque = opaqueBatches_;
    packet_.transparent = transparentBatches_;
    packet_.overlay = overlayBatches_;
}

// A renderer's own mesh wins over its name. The result of a lookup, even a failed one, is kept on
// the renderer until the name changes, so a missing mesh is not searched for every frame. The
// pointer returned leads into the renderer, which must stay alive while it is used.
const std::shared_ptr<const MeshData>* RenderCollector::meshOf(MeshRenderer& renderer) {
    if (renderer.ownMesh_) {
        return &renderer.ownMesh_;
    }
    if (renderer.meshName.empty()) {
        return nullptr; // nothing to draw yet, as a ribbon's renderer before its sweep
    }
    if (!renderer.lookedUp_ || renderer.lookedUpName_ != renderer.meshName) {
        renderer.lookedUp_ = true;
        renderer.lookedUpName_ = renderer.meshName;
        const auto& found = meshes_.find(renderer.meshName);
        renderer.lookedUpMesh_ = found ? found.value() : nullptr;
        if (!found) {
            report(renderer, "MeshRenderer", found.error().message);
        }
    }
    return renderer.lookedUpMesh_ ? &renderer.lookedUpMesh_ : nullptr;
}

// Uploads on first use and again when the version changes, then passing the old handle so that it
// is kept. The entry shares ownership of the mesh, so the address used as key cannot pass to
// another mesh while the entry exists.
DeviceMesh RenderCollector::deviceMeshOf(const std::shared_ptr<const MeshData>& mesh) {
    DeviceMeshEntry& entry = deviceMeshes_[mesh.get()];
    if (entry.handle == 0 || entry.version != mesh->version || entry.data != mesh) {
        entry.handle = device_.uploadMesh(*mesh, entry.handle);
        entry.version = mesh->version;
        entry.data = mesh;
    }
    entry.lastUsedFrame = frame_;
    return entry.handle;
}

// Returns 0, which draws untextured, both for an empty name and for a texture that cannot be
// found; only the second is reported.
DeviceTexture RenderCollector::textureOf(const Material& material, const Component& user) {
    if (material.textureName.empty()) {
        return 0;
    }
    const Result<TextureLibrary::Texture>& texture = textures_.find(material.textureName);
    if (!texture) {
        report(user, "MeshRenderer", texture.error().message + "; drawn untextured");
        return 0;
    }
    return texture.value().handle;
}

void RenderCollector::report(const Component& user, const std::string& kind, const std::string& fault) {
    // Only the fault's text is compared: ten renderers lacking the same texture log one line, with
    // the first one's path.
    if (reported_.contains(fault)) {
        return;
    }
    reported_.insert(fault);
    Log::error(kind + " on " + user.object().path() + ": " + fault);
}

// Meshes nobody holds any more (a ribbon swept again, a renderer given another mesh) leave the device.
void RenderCollector::releaseUnusedMeshes() {
    for (auto it = deviceMeshes_.begin(); it != deviceMeshes_.end();) {
        // A use count of 1 means that only this entry still holds the mesh. One that a library or
        // renderer keeps stays uploaded however long it goes undrawn.
        if (frame_ - it->second.lastUsedFrame >= meshKeepFrames && it->second.data.use_count() == 1) {
            device_.releaseMesh(it->second.handle);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = deviceMeshes_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Platform
