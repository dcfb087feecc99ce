#include <gtest/gtest.h>

#include "platform/graphics/camera.h"
#include "platform/graphics/gles_render_device.h"
#include "platform/graphics/offscreen_gl.h"
#include "platform/graphics/renderer.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/world_text.h"
#include "ui_fixture.h"

namespace {

using GraphicsTesting::OffscreenGl;

// The overlay through the real device: where images land on the screen, how they blend over what
// is there, and that triangles of either winding show.
TEST(InterfaceGlesTest, ImagesLandWhereTheirRectanglesAreAndBlendOverTheFrame) {
    ASSERT_TRUE(OffscreenGl::shared().ok()) << OffscreenGl::shared().error();
    UiTesting::UiScene ui{{.renderDevice = Platform::createGlesRenderDevice}};
    constexpr int w = OffscreenGl::width;
    constexpr int h = OffscreenGl::height;
    ui.t.engine().screen() = {w, h, 160.0f};
    Platform::Renderer& renderer = *ui.t.runtime().renderer();

    Platform::Canvas& canvas = ui.canvas("Canvas");
    canvas.referenceResolution = {static_cast<float>(w), static_cast<float>(h)};
    const auto quarter = [&](const char* name, glm::vec2 anchor,
                             Platform::Color colour) -> Platform::UiImage& {
        auto& rect = ui.rect(name, canvas.object(), anchor, {0, 0}, {w / 2.0f, h / 2.0f});
        rect.pivot = anchor;
        auto& image = *rect.object().addComponent<Platform::UiImage>();
        image.color = colour;
        return image;
    };
    quarter("Red", {0, 0}, {1, 0, 0, 1});
    quarter("HalfBlue", {1, 0}, {0, 0, 1, 0.5f});
    // Clockwise from the bottom, half a pie covers the left half of its quarter.
    auto& pie = quarter("Pie", {0, 1}, {0, 1, 0, 1});
    pie.type = Platform::ImageType::Filled;
    pie.fillMethod = Platform::FillMethod::Radial360;
    pie.fillAmount = 0.5f;

    // Blended, unlit scene parts drawn before the overlay must not leave their state to it: a world
    // text behind the camera, which clears to black.
    Platform::SceneObject& eye = ui.t.world().createObject("Camera");
    auto& camera = *eye.addComponent<Platform::Camera>();
    camera.isMainCamera = true;
    camera.backgroundColor = {0, 0, 0, 1};
    Platform::SceneObject& behind = ui.t.world().createObject("Behind");
    behind.transform().setPosition({0, 0, -3});
    behind.addComponent<Platform::WorldText>()->text = "x";

    ui.t.step();
    auto pixels = renderer.readPixels();
    ASSERT_TRUE(pixels.ok()) << pixels.error().message;
    const auto at = [&](int x, int y) { // screen pixels, origin bottom left
        const std::uint8_t* p = &pixels.value().rgba[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    EXPECT_EQ(at(w / 4, h / 4), glm::ivec3(255, 0, 0));
    EXPECT_NEAR(at(3 * w / 4, h / 4).z, 128, 2); // half blue over the black background
    EXPECT_EQ(at(3 * w / 4, 3 * h / 4), glm::ivec3(0, 0, 0));
    EXPECT_EQ(at(w / 8, 3 * h / 4), glm::ivec3(0, 255, 0));
    EXPECT_EQ(at(3 * w / 8, 3 * h / 4), glm::ivec3(0, 0, 0));
}

} // namespace
