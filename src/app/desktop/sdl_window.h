#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/result.h"

struct SDL_Window;

namespace App {

struct WindowSettings {
    std::string title = "Verkado 3D";
    int width = 540; // screen units; the drawable may have more pixels on a high-density display
    int height = 960;
};

// The game's window with an OpenGL ES 3.0 context current on it: resizable, high-density aware,
// synchronised to the display when the driver allows. Its framebuffer has one sample a pixel: the
// render device multisamples into a framebuffer of its own once the first picture is shown. Under
// SDL_VIDEODRIVER=offscreen it has no display at all, which is what tests and benchmarks run on.
// Only one can be open.
class SdlWindow {
public:
    // Fails with SDL's reason when the video system, the window or the context cannot be made, and when
    // there is no display unless SDL_VIDEODRIVER=offscreen asked for none.
    static Platform::Result<std::unique_ptr<SdlWindow>> open(const WindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    glm::ivec2 windowSize() const;   // screen units, as mouse events count
    glm::ivec2 drawableSize() const; // pixels, as GL and the game's screen count
    float dpi() const;
    // False when swapping does not wait for the display; the loop then paces itself.
    bool vsync() const { return vsync_; }
    // False while minimised or hidden: swapping then need not wait for anything.
    bool shown() const;
    // True when nobody can see or close the window.
    bool offscreen() const { return offscreen_; }
    void swap();

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool offscreen_ = false;
};

} // namespace App
