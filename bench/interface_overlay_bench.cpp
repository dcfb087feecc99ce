// Interface cost: a HUD of a dozen graphics (a sliced plate with two texts, a score bar, icons and
// buttons) on a 1080 x 1920 screen, drawn through the null device with the event system running.
// Prints the CPU time per frame of the event stage and the render stage together, first while the
// HUD stands still (the headline figure, last), then while the score bar's fill changes every
// frame, and the overlay draw calls per frame.
#include <cstdio>
#include <ctime>
#include <memory>

#include "platform/core/clock_source.h"
#include "platform/core/engine.h"
#include "platform/graphics/null_render_device.h"
#include "platform/graphics/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace {

// Each call of measure in main runs 30 + 2000 = 2030 frames, and the first 30 stay out of its
// average.
constexpr int warmUpFrames = 30;
constexpr int measuredFrames = 2000;

// Reads the calling thread's CPU clock, so time spent waiting or work done on other threads is not
// counted. Seconds and nanoseconds are joined in microseconds: 2 s and 500,000 ns give 2,000,500.
// Only the difference between two readings on the same thread means anything.
double threadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// Creates a child of parent with both anchors on one point, so size goes in directly as sizeDelta
// and position is the offset from that point. The object gets no graphic here; callers add one
// with image or text.
Platform::SceneObject& placed(Platform::World& world, const char* name, Platform::SceneObject& parent,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Platform::SceneObject& object = world.createObject(name, &parent);
    auto* rect = object.addComponent<Platform::RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->setAnchoredPosition(position);
    rect->sizeDelta = size;
    return object;
}

Platform::UiImage& image(Platform::SceneObject& object, const char* sprite, Platform::ImageType type) {
    auto* image = object.addComponent<Platform::UiImage>();
    image->sprite = sprite;
    image->type = type;
    return *image;
}

Platform::Text& text(Platform::SceneObject& object, const char* words, int size) {
    auto* text = object.addComponent<Platform::Text>();
    text->setText(words);
    text->fontSize = size;
    text->alignment = Platform::TextAlignment::MiddleCenter;
    // Labels take no part in pointer hits, while the images keep their default setting.
    text->raycastTarget = false;
    return *text;
}

} // namespace

int main() {
    Platform::VirtualClock clock;
    // Pointer events are switched on because the event stage is part of the measured cost.
    Platform::RuntimeOptions options{.clock = &clock,
                                     .dataFolder =
                                         std::filesystem::temp_directory_path() / "verkado-interface-bench",
                                     .servers = {.pointerEvents = true},
                                     .renderDevice = [] { return Platform::createNullRenderDevice(); }};
    options.rendering.imageFolders = {VERKADO_UI_SPRITES_DIR};
    auto runtime = Platform::Runtime::create(std::move(options));
    if (!runtime) {
        std::fprintf(stderr, "interface_overlay_bench: %s\n", runtime.error().message.c_str());
        return 1;
    }
    Platform::Engine& engine = runtime.value()->engine();
    const Platform::Renderer& renderer = *runtime.value()->renderer();
    // Set before the HUD is built and the first frame runs, so every measured frame sees the same
    // screen.
    engine.screen() = {1080, 1920, 440.0f};

    Platform::World& world = engine.world();
    Platform::SceneObject& hud = world.createObject("HUD");
    hud.addComponent<Platform::Canvas>();
    Platform::SceneObject& plate = placed(world, "Plate", hud, {0.5f, 1.0f}, {0, -170}, {660, 236});
    image(plate, "hud_plate", Platform::ImageType::Sliced);
    text(placed(world, "City", plate, {0.5f, 0.5f}, {0, 40}, {560, 90}), "Amsterdam", 76);
    text(placed(world, "Level", plate, {0.5f, 0.5f}, {0, -50}, {560, 70}), "LEVEL 12", 52);
    Platform::SceneObject& bar = placed(world, "Bar", hud, {0.5f, 1.0f}, {0, -360}, {768, 72});
    image(bar, "bar_back", Platform::ImageType::Sliced);
    // The reference is kept because measure changes this image's fillAmount between frames.
    Platform::UiImage& fill = image(placed(world, "Fill", bar, {0.5f, 0.5f}, {0, 0}, {760, 64}), "bar_fill",
                                    Platform::ImageType::Filled);
    // The x offsets come to 80, 190 and 300, and only the first key uses the full icon.
    for (int i = 0; i < 3; ++i) {
        image(
            placed(world, "Key", hud, {0.0f, 1.0f}, {80.0f + 110.0f * static_cast<float>(i), -480}, {96, 96}),
            i == 0 ? "icon_key" : "icon_key_empty", Platform::ImageType::Simple);
    }
    // The x offsets are -380, 0 and 380, a row spread evenly about the bottom anchor.
    for (int i = 0; i < 3; ++i) {
        Platform::SceneObject& button = placed(world, "Button", hud, {0.5f, 0.0f},
                                               {-380.0f + 380.0f * static_cast<float>(i), 140}, {128, 128});
        image(button, "button_round", Platform::ImageType::Simple);
        button.addComponent<Platform::Button>();
    }

    // Returns mean microseconds per measured frame. Both runs share the same HUD, clock and
    // engine, so each starts from the state the previous one left.
    const auto measure = [&](bool changing) {
        double spent = 0.0;
        for (int frame = 0; frame < warmUpFrames + measuredFrames; ++frame) {
            if (changing) {
                // Steps through 0.00 to 0.99 and then drops back to 0, so the value differs from
                // the previous frame's every time; frame 250 gives 0.50.
                fill.fillAmount = static_cast<float>(frame % 100) / 100.0f;
            }
            // The virtual clock moves only when told to, so every frame covers the same game time
            // however long it takes to run. Advancing it and setting the fill both happen before
            // the timer starts.
            clock.advance(1.0 / 60.0);
            const double start = threadCpuMicroseconds();
            engine.runFrame();
            if (frame >= warmUpFrames) {
                spent += threadCpuMicroseconds() - start;
            }
        }
        return spent / measuredFrames;
    };
    // The changing run ends on frame 2029 with the fill at 0.29. The steady run leaves it there,
    // and its own warm-up frames absorb what that last change still costs.
    const double changing = measure(true);
    const double steady = measure(false);
    // Read after both runs, so the count belongs to the HUD standing still.
    std::printf("overlay_draw_calls: %u\n", renderer.statistics().overlayDrawCalls);
    std::printf("changing_hud_us_per_frame: %.2f\n", changing);
    std::printf("steady_hud_us_per_frame: %.2f\n", steady);
    return 0;
}
