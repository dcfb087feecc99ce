/*
 * Draws small scenes through the GLES device into the shared offscreen window, reads the pixels
 * back and checks chosen spots whose positions follow from the camera's geometry. Most tests build
 * a RenderScene around a new device, add camera, light and objects, and pass it to render(), which
 * draws one frame and returns the picture. Another compares the frame statistics with those of the
 * null device. The colour limits are loose where lighting is involved and exact for backgrounds
 * and unlit sprites.
 */
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "content_folder.h"
#include "offscreen_gl.h"
#include "platform/core/log.h"
#include "platform/graphics/gles_render_device.h"
#include "platform/graphics/null_render_device.h"
#include "render_scene.h"

using namespace Platform;
using GraphicsTesting::material;
using GraphicsTesting::OffscreenGl;

namespace {

glm::ivec4 pixelAt(const Image& image, int x, int yFromTop) {
    // Four bytes a pixel, row after row from the top: in a picture 96 wide, pixel (2, 2) starts at
    // (2 * 96 + 2) * 4 = 776. The caller keeps x and y inside the picture.
    const std::size_t at = (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

int brightness(const glm::ivec4& pixel) {
    // Runs from 0 to 765; alpha is left out, so opaque black counts as 0.
    return pixel.x + pixel.y + pixel.z;
}

// Real drawing through the GLES 3 device on the offscreen context, read back and looked at.
class GlesRenderTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test touches GL without a
    // context. The context itself is made once, by the first test that asks.
    void SetUp() override { ASSERT_TRUE(OffscreenGl::shared().ok()) << OffscreenGl::shared().error(); }

    std::unique_ptr<RenderDevice> device() {
        auto made = createGlesRenderDevice();
        EXPECT_TRUE(made.ok()) << made.error().message;
        // The null device lets the caller still build its scene after a failure, which the
        // expectation above has already recorded. The value is moved out because a unique_ptr
        // cannot be copied.
        return made.ok() ? std::move(made).value() : createNullRenderDevice();
    }

    Image render(GraphicsTesting::RenderScene& scene) {
        scene.frame();
        auto pixels = scene.renderer.readPixels();
        if (const char* dump = std::getenv("VERKADO_DUMP_IMAGES"); dump != nullptr && pixels.ok()) {
            // Static, so the numbers run on through all tests of the process and no picture
            // overwrites an earlier one of the same run.
            static int count = 0;
            const std::string file = std::string(dump) + "/gles_" + std::to_string(count++) + ".png";
            EXPECT_TRUE(writePng(file, pixels.value()).ok()) << "cannot dump " << file;
        }
        // The message is only evaluated when the expectation fails, so error() is not asked of a
        // successful result.
        EXPECT_TRUE(pixels.ok()) << pixels.error().message;
        return pixels.ok() ? pixels.value() : Image{};
    }

    static constexpr int w = OffscreenGl::width;
    static constexpr int h = OffscreenGl::height;
    GraphicsTesting::ContentFolder content;
};

TEST_F(GlesRenderTest, ObjectsLandWhereTheCameraSeesThemLitAndTheRestIsBackground) {
    GraphicsTesting::RenderScene scene(device(), content.config(0), w, h);
    Camera& camera = scene.camera({0, 0, -4}, {0, 0, 0});
    camera.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    scene.light({0, 0, 0}).ambientColor = {0.2f, 0.2f, 0.2f, 1.0f}; // shining along +z, at the faces we see
    scene.mesh("Red", "cube", {0, 0, 0}, {material({1, 0, 0, 1})}, {0.8f, 0.8f, 0.8f});
    scene.mesh("Green", "sphere", {0, 1.6f, 0}, {material({0, 1, 0, 1})}, {0.5f, 0.5f, 0.5f});
    scene.mesh("White", "cylinder", {1.0f, -1.5f, 0}, {material({1, 1, 1, 1})}, {0.3f, 0.3f, 0.3f});
    const Image image = render(scene);
    ASSERT_EQ(image.width, w);
    ASSERT_EQ(image.height, h);

    EXPECT_EQ(pixelAt(image, 2, 2), glm::ivec4(0, 0, 255, 255)) << "the camera's background";
    const glm::ivec4 centre = pixelAt(image, w / 2, h / 2);
    // Ambient 0.2 on top of full light goes beyond 1 and is cut off there, so red ends up at or
    // near 255.
    EXPECT_GE(centre.x, 250) << "the red face towards the light: ambient plus full light";
    EXPECT_LE(centre.y + centre.z, 4);
    // 80 pixels span 4 tan 30 units at the objects' distance: 34.6 pixels a unit.
    EXPECT_GT(pixelAt(image, w / 2, h / 2 - 55).y, 200)
        << "up in the world is up in the picture, rows from the top";
    // The cylinder at (1, -1.5) lands 34.6 pixels right of the centre and 1.5 * 34.6 = 52 below
    // it. The next check looks at the mirrored spot, which would be hit if x were flipped.
    EXPECT_GT(brightness(pixelAt(image, w / 2 + 35, h / 2 + 52)), 300) << "+x is on the right";
    EXPECT_EQ(pixelAt(image, w / 2 - 35, h / 2 + 52), glm::ivec4(0, 0, 255, 255));
}

TEST_F(GlesRenderTest, MeshesShowTheirFrontOnlyWhileSpritesShowEitherSideUnmirrored) {
    content.picture("half", 16, 16, {255, 0, 0, 255}, {0, 255, 0, 255});
    const auto look = [&](float cameraZ, float yaw, const char* meshName, float scaleX = 1.0f) {
        // The scene is local to the lambda, so each view's renderer is gone before the next one is
        // built.
        GraphicsTesting::RenderScene scene(device(), content.config(0), w, h);
        scene.camera({0, 0, cameraZ}, {0, yaw, 0}).backgroundColor = {0, 0, 0, 1};
        if (meshName != nullptr) {
            scene.mesh("Quad", meshName, {0, 0, 0}, {material({1, 1, 1, 1})}, {scaleX, 1, 1});
        } else {
            scene.sprite("Sprite", "half", {0, 0, 0});
        }
        return render(scene);
    };
    const Image front = look(-2.0f, 0.0f, "quad");
    const Image back = look(2.0f, 180.0f, "quad");
    EXPECT_GT(brightness(pixelAt(front, w / 2, h / 2)), 100) << "a quad faces -z";
    EXPECT_EQ(pixelAt(back, w / 2, h / 2), glm::ivec4(0, 0, 0, 255)) << "its back is culled";
    // A negative scale on one axis reverses the winding of every triangle. Unless drawing makes up
    // for that, culling would drop the front and show the back.
    EXPECT_EQ(pixelAt(look(-2.0f, 0.0f, "quad", -1.0f), w / 2, h / 2), pixelAt(front, w / 2, h / 2))
        << "a mirrored placement still shows the front";
    EXPECT_EQ(pixelAt(look(2.0f, 180.0f, "quad", -1.0f), w / 2, h / 2), glm::ivec4(0, 0, 0, 255));

    for (const Image& sprite : {look(-2.0f, 0.0f, nullptr), look(2.0f, 180.0f, nullptr)}) {
        // Seen from behind, world +x is on the left, so a sprite drawn as a fixed two-sided sheet
        // would show its green half here. Red on the left from both sides rules that out.
        EXPECT_EQ(pixelAt(sprite, w / 2 - 8, h / 2), glm::ivec4(255, 0, 0, 255)) << "unlit, left half red";
        EXPECT_EQ(pixelAt(sprite, w / 2 + 8, h / 2), glm::ivec4(0, 255, 0, 255));
    }
}

TEST_F(GlesRenderTest, ACasterDarkensTheGroundBesideItAndSeeThroughColoursBlend) {
    GraphicsTesting::RenderScene scene(device(), content.config(1024), w, h);
    scene.camera({0, 6, 0}, {90, 0, 0}, 40.0f); // straight down, +z up the picture
    // The sun from the south and above: the shadow falls north, towards the top of the picture.
    DirectionalLight& sun = scene.light({45, 0, 0}, 0.8f);
    sun.ambientColor = {0.3f, 0.3f, 0.3f, 1.0f};
    MeshRenderer& ground =
        scene.mesh("Ground", "cube", {0, -0.05f, 0}, {material({1, 1, 1, 1})}, {6, 0.1f, 6});
    ground.isStatic = true;
    ground.castShadows = false;
    scene.mesh("Block", "cube", {0, 0.5f, 0}, {material({1, 0, 0, 1})}, {0.6f, 1.0f, 0.6f});
    const Image image = render(scene);
    const FrameStatistics& statistics = scene.renderer.statistics();
    EXPECT_EQ(statistics.shadowDrawCalls, 1u) << "only the block casts";

    // At the ground 80 pixels span 6 tan 20 = 2.18 units, 36.6 pixels a unit, so 22 pixels up is z
    // 0.6. The block ends at z 0.3 and, being 1 high under a sun at 45 degrees, shades the ground
    // as far as z 1.3. The lit spot, 30 pixels down, is z -0.82 on the sunny side.
    const int shaded = brightness(pixelAt(image, w / 2, h / 2 - 22));
    const int lit = brightness(pixelAt(image, w / 2, h / 2 + 30));
    EXPECT_GT(lit, 3 * 200) << "open ground: ambient plus sunlight";
    EXPECT_LT(shaded, lit * 6 / 10) << "the block's shadow, north of it";
    // Ambient 0.3 alone is about 76 a channel, just above the 60 asked for here.
    EXPECT_GT(shaded, 3 * 60) << "a shadow keeps the ambient light";

    // A half see-through white sheet high over a black mark on the south ground: drawn over it, blended.
    MeshRenderer& sheet =
        scene.mesh("Sheet", "plane", {0, 2.0f, -0.6f}, {material({1, 1, 1, 0.5f})}, {0.5f, 1, 0.5f});
    sheet.castShadows = false;
    sheet.receiveShadows = false;
    scene.mesh("Mark", "cube", {0, 0.01f, -0.9f}, {material({0, 0, 0, 1})}, {0.6f, 0.02f, 0.6f}).castShadows =
        false;
    const Image blended = render(scene);
    // Sheet and mark meet in this pixel: the mark at z -0.9 on the ground is 0.9 * 36.6 = 33
    // pixels down, and the sheet, only 4 units from the camera, is centred at 0.6 * 55 = 33.
    const glm::ivec4 through = pixelAt(blended, w / 2, h / 2 + 33);
    EXPECT_NEAR(through.x, through.z, 2) << "white over black stays grey";
    // Black showing alone would fall below this range and an opaque lit sheet above the next
    // limit, so only a mixture of the two passes.
    EXPECT_GT(through.x, 70);
    EXPECT_LT(through.x, 200) << "half of the lit sheet over the black mark";
}

TEST_F(GlesRenderTest, TheDeviceCountsTheDrawsTheNullDeviceCounts) {
    content.picture("dot", 4, 4, {255, 255, 255, 255}, {255, 255, 255, 255});
    const auto populate = [&](GraphicsTesting::RenderScene& scene) {
        // The mix covers opaque, see-through, sprite and static objects, six of each, so that the
        // two devices are compared on all of these kinds.
        scene.camera({0, 3, -3}, {45, 0, 0});
        scene.light({50, -30, 0}, 0.6f);
        for (int i = 0; i < 6; ++i) {
            const float x = -1.0f + 0.4f * static_cast<float>(i);
            scene.mesh("Box", "cube", {x, 0, 0}, {material({1, 0.5f, 0, 1})}, glm::vec3(0.2f));
            scene.mesh("Ball", "sphere", {x, 0.4f, 0}, {material({0, 0.5f, 1, 0.5f})}, glm::vec3(0.2f));
            scene.sprite("Dot", "dot", {x, 0.8f, 0}, i % 2);
            scene.mesh("Floor", "plane", {x, -0.1f, 0}, {material({0.3f, 0.3f, 0.3f, 1})}).isStatic = true;
        }
    };
    // One engine at a time, as ever.
    const auto statisticsOf = [&](std::unique_ptr<RenderDevice> device) {
        GraphicsTesting::RenderScene scene(std::move(device), content.config(512), w, h);
        populate(scene);
        // Returned by value, since the scene and its renderer end with this call.
        return scene.frame();
    };
    const FrameStatistics drawn = statisticsOf(device());
    const FrameStatistics expected = statisticsOf(createNullRenderDevice());
    EXPECT_EQ(drawn.drawCalls, expected.drawCalls);
    EXPECT_EQ(drawn.shadowDrawCalls, expected.shadowDrawCalls);
    EXPECT_EQ(drawn.instances, expected.instances);
    EXPECT_EQ(drawn.triangles, expected.triangles);
    EXPECT_GT(drawn.drawCalls, 3u);
    EXPECT_GT(drawn.submissionMilliseconds, 0.0);
}

// Pixels the edge of a green ball on a blue background only partly covers: blue and green at once.
int edgePixels(const Image& image) {
    int mixed = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::ivec4 pixel = pixelAt(image, x, y);
            // Pure background has blue 255 and the inside of the ball blue 0, so neither counts. A
            // pixel half covered, with blue and green both near 128, does.
            mixed += pixel.z > 8 && pixel.z < 247 && pixel.y > 8 ? 1 : 0;
        }
    }
    return mixed;
}

TEST_F(GlesRenderTest, MultisamplingSmoothsEdgesFromTheNextFrameOnAsFarAsTheDriverOffers) {
    GraphicsTesting::RenderScene scene(device(), content.config(0), w, h);
    Camera& camera = scene.camera({0, 0, -4}, {0, 0, 0});
    camera.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    scene.light({0, 0, 0}).ambientColor = {0.2f, 0.2f, 0.2f, 1.0f};
    scene.mesh("Green", "sphere", {0, 0, 0}, {material({0, 1, 0, 1})}, {1.5f, 1.5f, 1.5f});
    EXPECT_EQ(edgePixels(render(scene)), 0) << "one sample a pixel: each is ball or background";

    EXPECT_EQ(scene.renderer.device().useMultisamples(4), 4);
    const Image smooth = render(scene);
    ASSERT_EQ(smooth.width, w);
    // The ball's radius is about 26 pixels, which makes an outline of some 160 pixels; 20 mixed
    // ones is a cautious minimum.
    EXPECT_GT(edgePixels(smooth), 20) << "the ball's outline is smoothed";
    EXPECT_EQ(pixelAt(smooth, 2, 2), glm::ivec4(0, 0, 255, 255)) << "resolved into the window as drawn";

    LogCapture log;
    // Far more than drivers offer, so the call has to settle for less and return the number it
    // really uses.
    const int granted = scene.renderer.device().useMultisamples(1024);
    EXPECT_GE(granted, 4);
    EXPECT_LT(granted, 1024);
    EXPECT_TRUE(log.contains("1024x multisampling is not offered")) << "said once, with what it draws with";
    EXPECT_GT(edgePixels(render(scene)), 20);

    EXPECT_EQ(scene.renderer.device().useMultisamples(0), 0);
    EXPECT_EQ(edgePixels(render(scene)), 0);
}

TEST_F(GlesRenderTest, ReadingBackBeforeAnyFrameIsAnError) {
    // Made directly rather than through device(), whose fallback could put the null device under
    // test instead.
    auto made = createGlesRenderDevice();
    ASSERT_TRUE(made.ok()) << made.error().message;
    EXPECT_FALSE(made.value()->readPixels().ok());
}

} // namespace
