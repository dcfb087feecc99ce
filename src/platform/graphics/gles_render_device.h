#pragma once

#include <memory>

#include "platform/core/result.h"
#include "platform/graphics/render_device.h"

namespace Platform {

// The OpenGL ES 3.0 back-end. Call with the window's GL context current (SDL: after
// SDL_GL_CreateContext with SDL_GL_CONTEXT_PROFILE_ES 3.0 and SDL_GL_MakeCurrent); every later call
// of the device must happen with the same context current, on the same thread, and the device must go
// before the context does. Fails, with the reason, when the context is not GLES 3 or a shader does
// not compile.
Result<std::unique_ptr<RenderDevice>> createGlesRenderDevice();

} // namespace Platform
