/*
 * Corrects the camera's field of view once, on the first frame, and only when the resize flag is
 * set.
 */
#include "foundation/camera_resize.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/camera.h"

namespace GameHelper {

void CameraResize::onFirstFrame() {
    if (!m_bResize) {
        return;
    }
    Platform::Camera* camera = getComponent<Platform::Camera>();
    if (camera == nullptr) {
        Platform::Log::error("CameraResize on " + object().path() + ": no Camera on this object");
        return;
    }
    const Platform::Screen& screen = Platform::Engine::current().screen();
    // Written as a negated comparison so that a NaN aspect is rejected too.
    if (!(targetAspect > 0.0f) || screen.width <= 0 || screen.height <= 0) {
        Platform::Log::error("CameraResize on " + object().path() + ": targetAspect " +
                             std::to_string(targetAspect) + " and the screen size must be above 0");
        return;
    }
    // A 1080 by 2400 screen has an aspect of 0.45; against a target of 0.5625 the ratio is 0.8, so
    // a field of view of 60 becomes 75.
    const float ratio = (static_cast<float>(screen.width) / static_cast<float>(screen.height)) / targetAspect;
    if (ratio <= 1.0f) {
        camera->fieldOfView /= ratio;
    }
}

} // namespace GameHelper
