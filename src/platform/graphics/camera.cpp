#include "platform/graphics/camera.h"

#include "platform/core/world.h"

namespace Platform {

Camera* Camera::main() {
    Camera* found = nullptr;
    World::current().forEachObject([&](SceneObject& object) {
        for (Camera* camera : object.getComponents<Camera>()) {
            if (camera->isMainCamera && camera->isActiveAndEnabled()) {
                found = camera;
                return true;
            }
        }
        return false;
    });
    return found;
}

} // namespace Platform
