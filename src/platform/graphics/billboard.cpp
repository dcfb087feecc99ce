#include "platform/graphics/billboard.h"

#include "platform/core/scene_object.h"
#include "platform/graphics/camera.h"

namespace Platform {

void Billboard::onLateFrame() {
    if (const Camera* camera = Camera::main()) {
        transform().setRotation(camera->transform().rotation());
    }
}

} // namespace Platform
