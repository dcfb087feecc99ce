/*
 * Picks the scene's main camera and converts points between world space and screen pixels. Both
 * conversions build projection times view from the object's placement, the lens fields and the
 * engine's current screen: one applies that matrix, the other its inverse. Nothing but a scratch
 * list is kept between calls, so a result holds only until the camera or the screen changes.
 */
#include "platform/graphics/camera.h"

#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/core/engine.h"

namespace Platform {

Camera* Camera::main() {
    // Almost always one camera: only several main ones need the walk in scene order.
    static std::vector<Camera*> flagged;
    // The static list keeps its capacity between calls, so calls must not overlap on several
    // threads.
    flagged.clear();
    for (Camera* camera : RenderRegistry::cameras().items()) {
        if (camera->isMainCamera && camera->isActiveAndEnabled()) {
            flagged.push_back(camera);
        }
    }
    return RenderRegistry::firstInSceneOrder(flagged);
}

// The camera's own axes are the view space: x right, y up, z forward (left-handed), scale ignored.
glm::mat4 Camera::viewMatrix() const {
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

float Camera::screenAspect() const {
    const Screen& screen = Engine::current().screen();
    // A screen without height counts as square, which avoids dividing by zero.
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const Screen& screen = Engine::current().screen();
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(screenAspect()) * view;
    // A point in the camera's own plane has w 0 and is put at the screen's centre.
    const glm::vec2 ndc = clip.w != 0.0f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(screen.width),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(screen.height), view.z};
}

Ray Camera::screenPointToRay(const glm::vec2& point) const {
    const Screen& screen = Engine::current().screen();
    // Pixels to -1..1: x 600 on a screen 800 wide gives 0.5.
    const glm::vec2 ndc{point.x / static_cast<float>(screen.width) * 2.0f - 1.0f,
                        point.y / static_cast<float>(screen.height) * 2.0f - 1.0f};
    const glm::mat4 unproject = glm::inverse(projectionMatrix(screenAspect()) * viewMatrix());
    // Depth -1 is the near plane, so the ray starts there, not at the camera.
    const glm::vec4 nearPoint = unproject * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = unproject * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
    return {origin, glm::normalize(glm::vec3(farPoint) / farPoint.w - origin)};
}

} // namespace Platform
