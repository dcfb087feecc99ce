#include "app/desktop/sdl_window.h"

#include <string_view>

#include <SDL.h>

#include "platform/core/log.h"

namespace App {
namespace {

// What the game assumes when the display does not say: a desktop monitor.
constexpr float fallbackDpi = 96.0f;

Platform::Error sdlError(const std::string& what) {
    return Platform::Error{what + ": " + SDL_GetError()};
}

bool offscreenAskedFor() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver != nullptr && SDL_strcasecmp(driver, "offscreen") == 0;
}

} // namespace

Platform::Result<std::unique_ptr<SdlWindow>> SdlWindow::open(const WindowSettings& settings) {
    // Touch arrives as touch; SDL's copies of it as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return sdlError("cannot start SDL's video");
    }
    const bool offscreen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    // With no display SDL falls back to offscreen without a word: a window nobody sees, playing a
    // minute untouched. Only a run that asked for that gets it.
    if (offscreen && !offscreenAskedFor()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Platform::Error{"no display to open the window on (DISPLAY and WAYLAND_DISPLAY name none that "
                               "answers); to play without one, set SDL_VIDEODRIVER=offscreen"};
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->offscreen_ = offscreen;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window->window_ == nullptr) {
        return sdlError("cannot open the window");
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        return sdlError("cannot create an OpenGL ES 3.0 context");
    }
    // Adaptive sync first (late frames tear instead of waiting a whole refresh), then plain sync.
    window->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    if (!window->vsync_ && !window->offscreen_) {
        Platform::Log::warning(std::string("no vertical sync (") + SDL_GetError() +
                               "); the game paces its frames itself");
    }
    return window;
}

SdlWindow::~SdlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::windowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

float SdlWindow::dpi() const {
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f)) {
        return fallbackDpi;
    }
    // The display's density is in screen units; the game counts drawable pixels.
    const glm::ivec2 points = windowSize();
    const glm::ivec2 pixels = drawableSize();
    return points.x > 0 ? diagonal * static_cast<float>(pixels.x) / static_cast<float>(points.x) : diagonal;
}

bool SdlWindow::shown() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace App
