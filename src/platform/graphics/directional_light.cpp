/*
 * Chooses the scene's light among those registered while enabled.
 */
#include "platform/graphics/directional_light.h"

namespace Platform {

DirectionalLight* DirectionalLight::main() {
    return RenderRegistry::firstInSceneOrder(RenderRegistry::lights().items());
}

} // namespace Platform
