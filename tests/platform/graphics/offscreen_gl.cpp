#include "offscreen_gl.h"

#include <cstdlib>

#include <SDL.h>

namespace GraphicsTesting {

OffscreenGl& OffscreenGl::shared() {
    static OffscreenGl context;
    return context;
}

OffscreenGl::OffscreenGl() {
    // The offscreen driver unless the caller chose one; SDL then renders through EGL on Mesa.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL_Init(video) failed: ") + SDL_GetError();
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("graphics tests", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        error_ = std::string("no GL window: ") + SDL_GetError();
        return;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr || SDL_GL_MakeCurrent(window, context) != 0) {
        error_ = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    }
    // Window and context live until the process ends, after every renderer of every test.
}

} // namespace GraphicsTesting
