#pragma once

#include <memory>

#include "platform/graphics/render_device.h"

namespace Platform {

// Draws nothing and needs no GL: the simulator's back-end. It counts draw calls as the GLES device
// issues them, so statistics and batching can be checked without a display.
std::unique_ptr<RenderDevice> createNullRenderDevice();

} // namespace Platform
