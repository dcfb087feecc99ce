#include "platform/graphics/billboard.h"

#include "platform/core/scene_object.h"
#include "platform/graphics/camera.h"

namespace Platform {

void Billboard::onLateFrame() {
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    const glm::quat facing = camera->transform().rotation();
    // Most frames neither the camera nor anything above the billboard moves: nothing to turn.
    if (turned_ && facing == facing_ && transform().changeSerial() == serial_) {
        return;
    }
    transform().setRotation(facing);
    (void)transform().localToWorld(); // a serial is only worth keeping next to a fresh placement
    facing_ = facing;
    serial_ = transform().changeSerial();
    turned_ = true;
}

} // namespace Platform
