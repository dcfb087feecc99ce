/*
 * Builds small scenes, runs frames through the renderer and checks what reaches the device: how
 * many draw calls there are, what they share and in which order they come. The busy-level test
 * reads only the frame statistics over a null device; the others pass in a recording device and
 * inspect the batches it copied. A batch names a run in the packet's common instance array, so a
 * test goes from a batch's first instance to the matrices and colours behind it. Every frame
 * overwrites the recorded lists, so expectations have to be read before the next frame is run.
 */
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content_folder.h"
#include "platform/core/log.h"
#include "platform/graphics/mesh_data.h"
#include "platform/graphics/null_render_device.h"
#include "platform/graphics/primitive_meshes.h"
#include "render_scene.h"

using namespace Platform;
using GraphicsTesting::material;

namespace {

// Keeps a copy of the last packet's batches and instances, so tests can read the drawing order.
class RecordingDevice : public RenderDevice {
public:
    // Owned by the test rather than by the device, because the scene takes the device over and the
    // test has no other way back to it. The device keeps a reference, so a record has to be
    // declared before its scene and so be destroyed after it.
    struct Record {
        std::vector<DrawBatch> shadow, opaque, transparent;
        std::vector<InstanceData> instances;
        LightSetup light;
        Color clear;
        // Counts uploads, not meshes: sending new data for an existing handle adds one as well.
        std::uint64_t meshUploads = 0;
        std::map<DeviceMesh, MeshData> meshes; // as last uploaded
    };

    explicit RecordingDevice(Record& record) : record_(record) {}
    std::string_view name() const override { return "recording"; }
    // A non-zero existing handle is kept and its stored mesh replaced; zero asks for a new handle.
    // The counter is raised before use, so the first handle is 1 and 0 stays free to mean "none
    // yet".
    DeviceMesh uploadMesh(const MeshData& mesh, DeviceMesh existing) override {
        ++record_.meshUploads;
        const DeviceMesh handle = existing != 0 ? existing : ++last_;
        record_.meshes[handle] = mesh;
        return handle;
    }
    void releaseMesh(DeviceMesh) override {}
    // Textures draw their handles from the same counter as meshes, so no first texture can get 0.
    // The content-fault test relies on this when it takes texture 0 to mean untextured.
    DeviceTexture uploadTexture(const Image&) override { return ++last_; }
    DeviceTexture uploadCoverage(int, int, std::span<const std::uint8_t>) override { return ++last_; }
    void releaseTexture(DeviceTexture) override {}
    // Copies the lists out of the packet, so they can be read after the call whatever becomes of
    // the packet's own storage. The statistics are left as they came; this device adds nothing to
    // them.
    void render(const FramePacket& packet, FrameStatistics&) override {
        record_.shadow.assign(packet.shadowCasters.begin(), packet.shadowCasters.end());
        record_.opaque.assign(packet.opaque.begin(), packet.opaque.end());
        record_.transparent.assign(packet.transparent.begin(), packet.transparent.end());
        record_.instances.assign(packet.instances.begin(), packet.instances.end());
        record_.light = packet.light;
        record_.clear = packet.clearColor;
    }
    // No pixels exist here, so a caller gets an error rather than an empty image.
    Result<Image> readPixels() override { return Error{"recording only"}; }

private:
    // Not owned; see the record's lifetime rule above.
    Record& record_;
    // The last handle given out, for meshes and textures alike.
    std::uint32_t last_ = 0;
};

class RenderBatchingTest : public ::testing::Test {
protected:
    // Writes the content that the tests refer to by name. The car has four parts but three
    // sub-meshes: both wheels carry sub-mesh 2 and end up in one draw, which is why the tests
    // count three instances per car and not four. The tree has two sub-meshes, its trunk and its
    // crown, so it takes two materials.
    RenderBatchingTest() {
        content.model("car", R"({"parts": [
            {"mesh": "cube", "scale": [0.05, 0.02, 0.1], "subMesh": 0},
            {"mesh": "cube", "position": [0, 0.02, 0], "scale": [0.04, 0.02, 0.05], "subMesh": 1, "tint": "#404040"},
            {"mesh": "cylinder", "position": [0.025, -0.01, 0.03], "rotation": [0, 0, 90], "scale": [0.02, 0.01, 0.02], "subMesh": 2},
            {"mesh": "cylinder", "position": [-0.025, -0.01, 0.03], "rotation": [0, 0, 90], "scale": [0.02, 0.01, 0.02], "subMesh": 2}]})");
        content.model("tree", R"({"parts": [{"mesh": "cylinder", "scale": [0.02, 0.1, 0.02]},
            {"mesh": "cone", "position": [0, 0.1, 0], "scale": [0.1, 0.15, 0.1], "subMesh": 1}]})");
        content.picture("status", 8, 8, {255, 255, 255, 255}, {255, 255, 255, 0});
    }

    // Built before the constructor body fills it, and destroyed after the scenes, which are locals
    // of the test bodies.
    GraphicsTesting::ContentFolder content;
};

// About the busiest shipped level: 40 cars of one model in two colours, 100 static buildings and
// trees, 20 static road ribbons, 4 traffic lights of another model and a status marker per car.
TEST_F(RenderBatchingTest, ABusyLevelDrawsInAFewInstancedAndMergedCalls) {
    GraphicsTesting::RenderScene scene(createNullRenderDevice(), content.config());
    scene.camera({0, 5, -2}, {65, 0, 0});
    // The second argument is the shadow strength. The helper's default is 0, so a test about
    // shadow calls passes its own.
    scene.light({50, -30, 0}, 0.6f);
    const auto white = material({1, 1, 1, 1});
    const auto black = material({0.1f, 0.1f, 0.1f, 1});
    const auto glass = material({0.2f, 0.3f, 0.4f, 1});
    const auto tyre = material({0.05f, 0.05f, 0.05f, 1});
    // Cars stand 0.1 apart from x -2.0 to 1.9, the odd ones white and the even ones black. Colour
    // travels with each instance, so the two paints do not split the body's call: 40 cars still
    // make one call for each of three sub-meshes.
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 at{-2.0f + 0.1f * static_cast<float>(i), 0.02f, 0.0f};
        scene.mesh("Car", "car", at, {i % 2 ? white : black, glass, tyre});
        scene.sprite("Status", "status", at + glm::vec3(0, 0.1f, 0));
    }
    // Fifty buildings at odd steps and fifty trees at even ones. Each object gets materials of its
    // own, and each building a slightly different blue, from 0.305 at step 1 to 0.795 at step 99.
    // The single static call expected below therefore shows that neither separate materials nor
    // differing colours keep static parts from merging.
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 at{-3.0f + 0.06f * static_cast<float>(i), 0.1f, 2.0f};
        if (i % 2) {
            scene
                .mesh("Building", "cube", at, {material({0.8f, 0.5f, 0.3f + 0.005f * i, 1})},
                      {0.05f, 0.2f, 0.05f})
                .isStatic = true;
        } else {
            scene.mesh("Tree", "tree", at, {material({0.4f, 0.3f, 0.2f, 1}), material({0.2f, 0.6f, 0.2f, 1})})
                .isStatic = true;
        }
    }
    // Each road owns its mesh data, so no two could be drawn as instances of one mesh. Being
    // static, they join the merged group instead and add no call of their own.
    for (int i = 0; i < 20; ++i) {
        MeshRenderer& road = scene.mesh("Road", "", {0.0f, 0.0f, 0.2f * static_cast<float>(i)},
                                        {material({0.25f, 0.25f, 0.28f, 1})});
        road.setMesh(
            std::make_shared<MeshData>(makePrimitiveMesh("plane"))); // a mesh of its own, as a ribbon
        road.isStatic = true;
        // Takes the roads out of the shadow casters; they still belong to the merged opaque group.
        road.castShadows = false;
    }
    // These reuse the tree model but are not static, so they are instanced rather than merged: two
    // sub-meshes make two calls, with four instances in each.
    for (int i = 0; i < 4; ++i) {
        scene.mesh("TrafficLight", "tree", {1.0f, 0.0f, static_cast<float>(i)},
                   {material({0.2f, 0.2f, 0.2f, 1}), material({1, 0, 0, 1})});
    }

    // Both results of frame() are references from the renderer's statistics and may show the same
    // object, so the first frame's numbers are checked before the second frame is run.
    const FrameStatistics& first = scene.frame();
    EXPECT_EQ(first.staticBatchRebuilds, 1u);
    // Opaque: one merged static group (all untextured, all receiving), three car parts, two light
    // parts. Blended: the markers, one texture, one call. Shadows: the static casters, cars, lights.
    EXPECT_EQ(first.drawCalls - first.shadowDrawCalls, 1u + 3u + 2u + 1u);
    // A car takes three calls to draw in colour but only one to cast its shadow, and so do the
    // lights with their two parts. That leaves one call for the static casters, one for the cars
    // and one for the lights.
    EXPECT_EQ(first.shadowDrawCalls, 3u);
    EXPECT_LT(first.drawCalls, 60u);
    // One instance for the merged group, 120 car parts, 8 light parts and 40 markers make 169. The
    // instances drawn again into the shadow map are not part of this number.
    EXPECT_EQ(first.instances, 1u + 40u * 3u + 4u * 2u + 40u);
    const FrameStatistics& steady = scene.frame();
    EXPECT_EQ(steady.staticBatchRebuilds, 0u) << "nothing static changed";
    // The first frame's total again: 7 calls in colour and 3 for shadows. Reusing the merged mesh
    // must not change what is drawn.
    EXPECT_EQ(steady.drawCalls, 10u);
    EXPECT_GE(steady.submissionMilliseconds, 0.0);
}

// Draws three cars that start out sharing one material, first solid and then faded. The first
// frame shows how material slots map to sub-meshes, the second how alpha moves a part from the
// opaque list to the blended one or out of the frame.
TEST_F(RenderBatchingTest, FadesBlendMaterialSlotsMapToSubMeshesAndInvisiblePartsAreSkipped) {
    RecordingDevice::Record record;
    GraphicsTesting::RenderScene scene(std::make_unique<RecordingDevice>(record), content.config());
    scene.camera({0, 0, -3}, {0, 0, 0});
    scene.light({90, 0, 0}, 0.5f);
    const auto body = material({1, 1, 1, 1});
    MeshRenderer& near = scene.mesh("Near", "car", {0, 0, -1}, {body});
    // The null in slot 1 is deliberate: only slot 0, the body, is drawn. A list that merely ends
    // early, as the other two cars have, reuses its last material for the remaining parts.
    MeshRenderer& far = scene.mesh("Far", "car", {0, 0, 1}, {body, nullptr});
    MeshRenderer& gone = scene.mesh("Gone", "car", {0, 0, 0}, {body});
    scene.frame();
    // One material colours all three parts; a null slot, and the slots after it, draw nothing.
    ASSERT_EQ(record.opaque.size(), 3u) << "one instanced call per part";
    // All three cars have a body. The cabin and wheel calls hold only two instances each, as the
    // far car's null slot drops out.
    EXPECT_EQ(record.opaque[0].instanceCount, 3u);
    EXPECT_EQ(record.opaque[1].instanceCount, 2u);
    EXPECT_EQ(record.opaque[2].instanceCount, 2u);

    // material() puts a copy of the shared material into the renderer and returns that. Writing
    // through sharedMaterial() here would have changed all three cars, since they were given the
    // same pointer.
    near.material()->color.w = 0.5f; // a fade: this car alone turns see-through
    far.material()->color.w = 0.5f;
    // At alpha 0 the car leaves the frame altogether: it must appear neither among the opaque
    // batches nor among the blended ones.
    gone.material()->color.w = 0.0f;
    scene.frame();
    EXPECT_TRUE(record.opaque.empty());
    EXPECT_TRUE(record.shadow.empty()) << "see-through and faded-out cars cast no shadow";
    // Back to front: the far car's body, then the near car's parts; the two bodies, neighbours in
    // that order, share one call.
    ASSERT_EQ(record.transparent.size(), 3u);
    ASSERT_EQ(record.transparent[0].instanceCount, 2u);
    // Column 3 of the matrix is the translation, so its z tells which car an instance belongs to.
    // The camera is at z -3, so the far car is 4 units away and the near one 2.
    EXPECT_EQ(record.instances[record.transparent[0].firstInstance].model[3].z, 1.0f);
    EXPECT_EQ(record.instances[record.transparent[0].firstInstance + 1].model[3].z, -1.0f);
    // The near car's remaining two parts, one call each. Its wheels sit at z 0.03 within the
    // model, yet the instance still says exactly -1: part offsets are baked into the mesh, and the
    // matrix holds only the object's placement.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(record.transparent[i].instanceCount, 1u);
        EXPECT_EQ(record.instances[record.transparent[i].firstInstance].model[3].z, -1.0f);
    }
    for (const DrawBatch& batch : record.transparent) {
        EXPECT_EQ(batch.blend, BlendMode::Alpha);
        EXPECT_EQ(record.instances[batch.firstInstance].color.w, 0.5f);
    }
}

// The device draws each instance with its material's highlight: a glossy car's parts carry it, a
// matte one's none.
TEST_F(RenderBatchingTest, EveryInstanceCarriesItsMaterialsShininess) {
    RecordingDevice::Record record;
    GraphicsTesting::RenderScene scene(std::make_unique<RecordingDevice>(record), content.config());
    scene.camera({0, 0, -3}, {0, 0, 0});
    scene.light({90, 0, 0}, 0.5f);
    const auto glossy = material({0.1f, 0.1f, 0.1f, 1});
    // The matte car's material is left at its default, which the check below expects to be 0.
    glossy->shininess = 0.2f;
    scene.mesh("Glossy", "car", {0, 0, -1}, {glossy});
    scene.mesh("Matte", "car", {0, 0, 1}, {material({1, 1, 1, 1})});
    scene.frame();
    ASSERT_FALSE(record.opaque.empty());
    int glossyParts = 0;
    int matteParts = 0;
    for (const DrawBatch& batch : record.opaque) {
        for (std::uint32_t i = 0; i < batch.instanceCount; ++i) {
            const InstanceData& instance = record.instances[batch.firstInstance + i];
            // An instance holds its material's colour, so red tells the two cars apart: 0.1 for
            // the glossy one and 1.0 for the matte one, with 0.5 between them.
            const bool isGlossy = instance.color.x < 0.5f;
            EXPECT_EQ(instance.shininess, isGlossy ? 0.2f : 0.0f);
            ++(isGlossy ? glossyParts : matteParts);
        }
    }
    // Both cars use the same model and must give equal counts. The check for more than zero is
    // needed as well, since 0 and 0 would also be equal.
    EXPECT_EQ(glossyParts, matteParts);
    EXPECT_GT(glossyParts, 0);
}

// Four visible sprites with two sorting orders and mixed depths. They are created in another
// sequence than the one expected, so drawing them as they were made would fail.
TEST_F(RenderBatchingTest, SpritesDrawByTheirSortingOrderThenBackToFront) {
    RecordingDevice::Record record;
    GraphicsTesting::RenderScene scene(std::make_unique<RecordingDevice>(record), content.config());
    scene.camera({0, 0, -3}, {0, 0, 0});
    scene.sprite("FarLow", "status", {0, 0, 4}, 0);
    scene.sprite("NearHigh", "status", {0, 0, -1}, 2);
    // Red, because this sprite and FarLow both stand at z 4 and the matrix alone cannot tell them
    // apart. The colour check on instance 2 settles which one it is.
    scene.sprite("FarHigh", "status", {0, 0, 4}, 2).color = {1, 0, 0, 1};
    scene.sprite("NearLow", "status", {0, 0, 1}, 0);
    // Fully clear, so it must be left out. Were it drawn, its order of 5 would put it last and
    // make five instances.
    scene.sprite("Clear", "status", {0, 0, 1}, 5).color.w = 0.0f;
    scene.frame();
    // One picture: a single call whose instances run FarLow, NearLow, FarHigh, NearHigh.
    ASSERT_EQ(record.transparent.size(), 1u);
    const DrawBatch& batch = record.transparent[0];
    ASSERT_EQ(batch.instanceCount, 4u);
    // Order 0 gives z 4 and then 1, order 2 gives z 4 and then -1. The camera looks along +z from
    // -3, so within one order the larger z is farther away and comes first.
    const float expected[] = {4.0f, 1.0f, 4.0f, -1.0f};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(record.instances[batch.firstInstance + i].model[3].z, expected[i]) << i;
    }
    EXPECT_EQ(record.instances[batch.firstInstance + 2].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(batch.lit) << "sprites show their picture's own colours";

    scene.sprite("Between", "other", {0, 0, 2}, 1);
    // Written after the sprite that names it, which is enough: the picture only has to be there
    // when the next frame is drawn.
    content.picture("other", 2, 2, {0, 0, 0, 255}, {0, 0, 0, 255});
    scene.frame();
    ASSERT_EQ(record.transparent.size(), 3u) << "another picture between the orders splits the run";
    // The four old sprites now fall into a pair before this one and a pair after it. Joining the
    // pairs again would save a call but draw order 2 before order 1.
    EXPECT_EQ(record.transparent[1].instanceCount, 1u);
}

// Seen from above: a marking on a road on the ground, all static, and two moving boxes on the road,
// one near the camera and one far from it. What lies on or in front of something is drawn first.
TEST_F(RenderBatchingTest, OpaqueThingsAreDrawnFrontToBackWhatLiesOnAnotherFirst) {
    RecordingDevice::Record record;
    GraphicsTesting::RenderScene scene(std::make_unique<RecordingDevice>(record), content.config());
    scene.camera({0, 4, -2}, {65, 0, 0});
    const auto grey = material({0.5f, 0.5f, 0.5f, 1});
    // The three centres rise from -0.01 through -0.005 to 0.001, and the objects are created from
    // the bottom up. The merged mesh must list them the other way round, so neither creation order
    // nor its accidental survival can pass.
    scene.mesh("Ground", "cube", {0, -0.01f, 0}, {grey}, {6, 0.02f, 8}).isStatic = true;
    scene.mesh("Road", "cube", {0, -0.005f, 0.5f}, {grey}, {0.3f, 0.01f, 6}).isStatic = true;
    scene.mesh("Marking", "cube", {0, 0.001f, 0.5f}, {grey}, {0.02f, 0.002f, 5}).isStatic = true;
    // The far one is a cylinder, so the two movers cannot share an instanced call and can be told
    // apart by index count. It is created first although it has to be drawn second.
    scene.mesh("FarCar", "cylinder", {0, 0.05f, 3.5f}, {grey}, {0.1f, 0.05f, 0.2f});
    scene.mesh("NearCar", "cube", {0, 0.05f, -1}, {grey}, {0.1f, 0.05f, 0.2f});
    scene.frame();

    const MeshData cube = makePrimitiveMesh("cube");
    ASSERT_EQ(record.opaque.size(), 3u);
    EXPECT_EQ(record.opaque[0].indexCount, cube.indices.size()) << "the near box";
    EXPECT_EQ(record.opaque[1].indexCount, makePrimitiveMesh("cylinder").indices.size()) << "the far box";
    // The merged ground last: the moving things within its extent go first.
    const MeshData& merged = record.meshes.at(record.opaque[2].mesh);
    // The three static objects are all cubes, so part p fills the merged vertices from p * each up
    // to, but not including, (p + 1) * each.
    const std::size_t each = cube.vertices.size();
    ASSERT_EQ(merged.vertices.size(), 3 * each);
    // Identifies a part by its extent in x. The merged vertices already have their object's scale
    // applied, so a unit cube scaled to 0.3 measures 0.3 here. Only the widths differ enough to
    // name the parts, since their vertex counts are equal.
    const auto widthOf = [&](std::size_t part) {
        float low = 1e9f, high = -1e9f;
        for (std::size_t i = part * each; i < (part + 1) * each; ++i) {
            low = std::min(low, merged.vertices[i].position.x);
            high = std::max(high, merged.vertices[i].position.x);
        }
        return high - low;
    };
    EXPECT_FLOAT_EQ(widthOf(0), 0.02f) << "the marking first";
    EXPECT_FLOAT_EQ(widthOf(1), 0.3f) << "then the road";
    EXPECT_FLOAT_EQ(widthOf(2), 6.0f) << "then the ground";
}

// Applies a table of changes to one scene and checks after each whether the frame rebuilt the
// merged mesh. The steps build on each other, so their order matters: "enabled again" means
// something only after "disabled".
TEST_F(RenderBatchingTest, TheStaticBatchIsRebuiltOnlyWhenAStaticPartChanges) {
    RecordingDevice::Record record;
    GraphicsTesting::RenderScene scene(std::make_unique<RecordingDevice>(record), content.config());
    scene.camera({0, 0, -3}, {0, 0, 0});
    MeshRenderer& house = scene.mesh("House", "cube", {0, 0, 0}, {material({1, 0, 0, 1})});
    house.isStatic = true;
    // Not touched by any step. It keeps the static group from being empty and is what remains
    // merged at the end.
    scene.mesh("Shed", "cube", {1, 0, 0}, {material({0, 1, 0, 1})}).isStatic = true;
    struct Step {
        const char* what;
        std::function<void()> change;
        // Expected for this step's frame alone, not as a running total.
        std::uint32_t rebuilds;
    };
    const Step steps[] = {
        {"first frame", [] {}, 1},
        {"nothing changed", [] {}, 0},
        {"moved",
         [&] {
             house.transform().setPosition({0, 1, 0});
         },
         1},
        {"recoloured",
         [&] {
             // Written into the material in place, so the renderer still points to the same
             // material object. The change shows only if the colour itself is compared, not just
             // the pointer.
             house.sharedMaterial()->color = {0, 0, 1, 1};
         },
         1},
        {"steady", [] {}, 0},
        {"disabled", [&] { house.setEnabled(false); }, 1},
        {"enabled again", [&] { house.setEnabled(true); }, 1},
        {"fading", [&] { house.sharedMaterial()->color.w = 0.5f; }, 1},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(scene.frame().staticBatchRebuilds, step.rebuilds) << step.what;
    }
    ASSERT_EQ(record.opaque.size(), 1u) << "the shed alone stays merged";
    EXPECT_EQ(record.transparent.size(), 1u) << "the fading house is drawn on its own, blended";
    // One cube: 6 faces of 2 triangles with 3 indices each. The house's indices are gone from the
    // merged mesh.
    EXPECT_EQ(record.opaque[0].indexCount, 36u);
}

// Puts broken references beside drawable objects and runs two frames. Each fault must be reported
// once, while everything that can still be drawn is drawn.
TEST_F(RenderBatchingTest, ContentFaultsAreLoggedOnceNamingTheObjectAndLoseTheRestOfTheScene) {
    RecordingDevice::Record record;
    GraphicsTesting::RenderScene scene(std::make_unique<RecordingDevice>(record), content.config());
    LogCapture log;
    scene.camera({0, 0, -3}, {0, 0, 0});
    scene.mesh("Truck", "lorry", {0, 0, 0}, {material({1, 1, 1, 1})});
    // Names the same missing model as Truck. The fault belongs to the model, so it is logged once,
    // under the object that met it first; the four lines expected are the model, the two images
    // and the missing material.
    scene.mesh("Truck2", "lorry", {0, 0, 0}, {material({1, 1, 1, 1})});
    scene.mesh("Painted", "cube", {0, 0, 0}, {material({1, 1, 1, 1}, "paint")});
    scene.mesh("Bare", "cube", {0, 0, 0}, {});
    scene.sprite("Marker", "nothing", {0, 0, 0});
    // Two frames, because a fault found anew in each one would double the count of errors.
    scene.frame();
    scene.frame();
    EXPECT_EQ(log.count(LogLevel::Error), 4) << "one line per fault, however many frames";
    EXPECT_TRUE(log.contains("MeshRenderer on Truck: mesh 'lorry' is no primitive and models/lorry.json"));
    EXPECT_TRUE(log.contains("MeshRenderer on Painted: image 'paint': no paint.png in"));
    EXPECT_TRUE(log.contains("drawn untextured"));
    EXPECT_TRUE(log.contains("MeshRenderer on Bare: has no material; drawn in plain white"));
    EXPECT_TRUE(log.contains("SpriteRenderer on Marker: image 'nothing'"));
    ASSERT_EQ(record.opaque.size(), 1u) << "the untextured cube and the white one";
    // Painted without its image and Bare without a material both end up as plain untextured cubes,
    // so they share one call.
    EXPECT_EQ(record.opaque[0].instanceCount, 2u);
    EXPECT_EQ(record.opaque[0].texture, 0u);
    EXPECT_TRUE(record.transparent.empty());
}

// Draws one frame with a main camera and one without, comparing what is drawn and the colour the
// frame is cleared to.
TEST_F(RenderBatchingTest, WithoutAMainCameraNothingIsDrawnAndTheFrameIsBlack) {
    RecordingDevice::Record record;
    GraphicsTesting::RenderScene scene(std::make_unique<RecordingDevice>(record), content.config());
    Camera& camera = scene.camera({0, 0, -3}, {0, 0, 0});
    camera.backgroundColor = {0.5f, 0.6f, 0.7f, 1.0f};
    scene.mesh("Box", "cube", {0, 0, 0}, {material({1, 1, 1, 1})});
    scene.frame();
    EXPECT_EQ(record.opaque.size(), 1u);
    EXPECT_EQ(record.clear, camera.backgroundColor);
    // The camera component stays enabled; losing the flag alone is enough to leave the scene
    // without a view.
    camera.isMainCamera = false;
    scene.frame();
    // This also shows that the device was still given a packet. Had the frame been skipped, the
    // box from the frame before would still be in the record.
    EXPECT_TRUE(record.opaque.empty());
    EXPECT_EQ(record.clear, Color(0, 0, 0, 1));
}

} // namespace
