/*
 * Runs interface components through a real renderer into a device that draws nothing, and checks
 * draw calls, triangles and mesh uploads. CountingDevice forwards each call to the null device and
 * notes uploads in a struct that the test owns. DrawnInterface ties this together: its first base
 * holds the log capture, the sprite folder and the counters, so they exist before the engine
 * starts and outlive it. The tests change a component, call frame and compare counts; an
 * additional upload means that geometry was rebuilt.
 */
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/image.h"
#include "platform/graphics/null_render_device.h"
#include "platform/graphics/renderer.h"
#include "platform/ui/input_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/world_text.h"
#include "ui_fixture.h"

namespace {

// The null device's counts, and what was uploaded.
class CountingDevice : public Platform::RenderDevice {
public:
    // Kept outside the device because the device is handed over as a unique_ptr, while the test
    // has to read the counts later.
    struct Uploads {
        int meshes = 0;
        Platform::MeshData lastMesh;
    };
    explicit CountingDevice(Uploads& uploads) : uploads_(uploads) {}

    std::string_view name() const override { return "counting"; }
    // Updates of an existing mesh count as well as new ones. The data is copied so that a test can
    // look at the vertices after the frame.
    Platform::DeviceMesh uploadMesh(const Platform::MeshData& mesh, Platform::DeviceMesh existing) override {
        ++uploads_.meshes;
        uploads_.lastMesh = mesh;
        return null_->uploadMesh(mesh, existing);
    }
    void releaseMesh(Platform::DeviceMesh mesh) override { null_->releaseMesh(mesh); }
    Platform::DeviceTexture uploadTexture(const Platform::Image& image) override {
        return null_->uploadTexture(image);
    }
    Platform::DeviceTexture uploadCoverage(int width, int height,
                                           std::span<const std::uint8_t> coverage) override {
        return null_->uploadCoverage(width, height, coverage);
    }
    void releaseTexture(Platform::DeviceTexture texture) override { null_->releaseTexture(texture); }
    void render(const Platform::FramePacket& packet, Platform::FrameStatistics& statistics) override {
        null_->render(packet, statistics);
    }
    Platform::Result<Platform::Image> readPixels() override { return null_->readPixels(); }

private:
    Uploads& uploads_;
    std::unique_ptr<Platform::RenderDevice> null_ = Platform::createNullRenderDevice();
};

// Two plain 64 x 64 sprites, "a" and "b", and a slice table that gives "a" a border of 16 and has
// one broken entry.
std::filesystem::path spriteFolder() {
    const std::filesystem::path folder = Testing::makeTemporaryFolder("verkado-ui-sprites");
    Platform::Image pixels;
    pixels.width = 64;
    pixels.height = 64;
    // Four bytes a pixel, all 255: opaque white.
    pixels.rgba.assign(64 * 64 * 4, 255);
    for (const char* name : {"a", "b"}) {
        EXPECT_TRUE(Platform::writePng(folder / (std::string(name) + ".png"), pixels).ok());
    }
    // The stream is a temporary, closed at the end of this statement, so the table is complete on
    // disk before an engine reads it. The two numbers for "b" are deliberate: a test expects the
    // error they cause.
    std::ofstream(folder / "sprites.json")
        << R"({"sprites": {"a": {"border": [16, 16, 16, 16]}, "b": {"border": [1, 2]}}})";
    return folder;
}

// What the drawn interface needs before its engine starts.
struct DrawingParts {
    // Bases are destroyed in reverse order, so the engine in UiScene is gone before its image
    // folder is removed.
    ~DrawingParts() { std::filesystem::remove_all(folder); }

    Platform::LogCapture capture; // before anything logs
    std::filesystem::path folder = spriteFolder();
    CountingDevice::Uploads uploads;
};

struct DrawnInterface : DrawingParts, UiTesting::UiScene {
    // DrawingParts is the first base and so already built when drawing reads it. The renderer can
    // be bound only after UiScene has created the runtime. Swapping the bases would hand the
    // engine an unbuilt folder and counters.
    DrawnInterface() : UiTesting::UiScene(drawing(*this)), renderer(*t.runtime().renderer()) {}

    // Adds a 200 x 100 image whose centre lies at an offset from the middle of its parent. Later
    // calls on the same parent draw later, which the tests use to arrange runs of a texture.
    Platform::UiImage& image(Platform::SceneObject& parent, const char* name, const char* sprite,
                             Platform::ImageType type, glm::vec2 at) {
        auto& placed = rect(name, parent, {0.5f, 0.5f}, at, {200, 100});
        auto* image = placed.object().addComponent<Platform::UiImage>();
        image->sprite = sprite;
        image->type = type;
        return *image;
    }
    // Steps the engine once and returns the renderer's own statistics by reference, so read the
    // counts before calling this again.
    const Platform::FrameStatistics& frame() {
        t.step();
        return renderer.statistics();
    }

    Platform::Renderer& renderer;

private:
    static Platform::RuntimeOptions drawing(DrawingParts& parts) {
        Platform::RuntimeOptions options;
        // Captures the counters themselves by reference, not the local options, since the factory
        // is called after this function has returned.
        options.renderDevice =
            [&uploads = parts.uploads]() -> Platform::Result<std::unique_ptr<Platform::RenderDevice>> {
            return std::unique_ptr<Platform::RenderDevice>(std::make_unique<CountingDevice>(uploads));
        };
        options.rendering.imageFolders = {parts.folder};
        return options;
    }
};

TEST(InterfaceDrawingTest, ASceneWithoutAnEnabledCanvasDrawsNoOverlay) {
    DrawnInterface ui;
    Platform::Canvas& canvas = ui.canvas("Canvas");
    ui.image(canvas.object(), "Picture", "a", Platform::ImageType::Simple, {0, 0});
    // The picture stays in place, so the zero below comes from the disabled canvas alone.
    canvas.setEnabled(false);
    EXPECT_EQ(ui.frame().overlayDrawCalls, 0u);
    canvas.setEnabled(true);
    EXPECT_EQ(ui.frame().overlayDrawCalls, 1u);
}

TEST(InterfaceDrawingTest, ACanvasDrawsOneCallPerRunOfATextureAndRebuildsOnlyOnChange) {
    DrawnInterface ui;
    Platform::Canvas& canvas = ui.canvas("Canvas");
    Platform::SceneObject& root = canvas.object();
    ui.image(root, "Plain", "a", Platform::ImageType::Simple, {0, 300});
    ui.image(root, "Sliced", "a", Platform::ImageType::Sliced, {0, 150}); // same texture: same draw
    auto& label =
        *ui.rect("Label", root, {0.5f, 0.5f}, {0, 0}, {600, 100}).object().addComponent<Platform::Text>();
    label.setText("Hi");
    label.fontSize = 48;
    auto& last = ui.image(root, "Last", "b", Platform::ImageType::Sliced, {0, -150});

    const Platform::FrameStatistics& first = ui.frame();
    // Four graphics give three calls: the first two share a texture and are neighbours, while the
    // label stands between them and the last image.
    EXPECT_EQ(first.overlayDrawCalls, 3u); // a, the glyph page, b
    // Simple 2 + sliced 18 (its 16-pixel border from the table) + two glyphs 4 + b unsliced 2.
    EXPECT_EQ(first.triangles, 26u);
    // The broken table entry is reported with its file and place, and its sprite drawn unsliced.
    EXPECT_TRUE(ui.capture.contains("sprites.json: sprites.b.border: expected four numbers"));

    // A steady interface uploads nothing.
    const int uploaded = ui.uploads.meshes;
    ui.frame();
    ui.frame();
    EXPECT_EQ(ui.uploads.meshes, uploaded);

    // A group's alpha reaches the vertex colours of its subtree.
    auto& group = *last.object().addComponent<Platform::InputGroup>();
    group.alpha = 0.5f;
    // The group's 0.5 times the image's own 0.8 gives the alpha of 0.4 checked below. The group
    // leaves the colour channels alone, so green stays 0.5.
    last.color = {1.0f, 0.5f, 0.5f, 0.8f};
    ui.frame();
    // Two changes before one frame cost a single upload.
    EXPECT_EQ(ui.uploads.meshes, uploaded + 1);
    // The changed image is the last child of the canvas, so its vertices end the mesh.
    const Platform::Vertex& corner = ui.uploads.lastMesh.vertices.back();
    EXPECT_FLOAT_EQ(corner.tint.w, 0.4f);
    EXPECT_FLOAT_EQ(corner.tint.y, 0.5f);
}

TEST(InterfaceDrawingTest, AMissingSpriteIsReportedOnceAndDrawsNothing) {
    DrawnInterface ui;
    Platform::Canvas& canvas = ui.canvas("Canvas");
    ui.image(canvas.object(), "Lost", "no_such_sprite", Platform::ImageType::Simple, {0, 0});
    ui.image(canvas.object(), "Kept", "a", Platform::ImageType::Simple, {0, 0});
    // The one call belongs to "Kept": a missing sprite must not stop its siblings from drawing.
    EXPECT_EQ(ui.frame().overlayDrawCalls, 1u);
    // A second frame gives the error a chance to repeat. The count below must still be 1.
    ui.frame();
    const auto& lines = ui.capture.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Platform::LogLine& line) {
                                return line.level == Platform::LogLevel::Error &&
                                       line.text.starts_with("Image on Canvas/Lost: image 'no_such_sprite'");
                            }),
              1);
}

TEST(InterfaceDrawingTest, AWorldTextBlendsWithTheSceneAndRebuildsOnlyWhenItChanges) {
    DrawnInterface ui;
    Platform::SceneObject& eye = ui.t.world().createObject("Camera");
    eye.transform().setPosition({0, 0, -5});
    eye.addComponent<Platform::Camera>()->isMainCamera = true;
    auto& sign = *ui.t.world().createObject("Sign").addComponent<Platform::WorldText>();
    sign.text = "EXIT";
    const Platform::FrameStatistics& drawn = ui.frame();
    // World text is counted with the scene's draw calls, not with the overlay's.
    EXPECT_EQ(drawn.overlayDrawCalls, 0u);
    EXPECT_EQ(drawn.drawCalls, 1u);      // one glyph page
    EXPECT_EQ(drawn.triangles, 2u * 4u); // four letters
    const int uploaded = ui.uploads.meshes;
    ui.frame();
    EXPECT_EQ(ui.uploads.meshes, uploaded);
    // The colour is stored in the vertices, so changing it alone has to rebuild the mesh.
    sign.color = {1, 0, 0, 1};
    ui.frame();
    EXPECT_EQ(ui.uploads.meshes, uploaded + 1);
    EXPECT_EQ(ui.uploads.lastMesh.vertices.front().tint, sign.color);
}

} // namespace
