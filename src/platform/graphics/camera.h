#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/graphics/color.h"
#include "platform/graphics/render_registry.h"

namespace Platform {

template <class T> class FieldList;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // normalised
};

// A perspective view into the scene from its object's placement, looking along its forward (+z).
// Screen points are in pixels of the engine's Screen, origin at the bottom left.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool isMainCamera = false;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The first active, enabled camera flagged as the main one, in scene order; null when there is none.
    static Camera* main();

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const; // aspect: width / height
    // x, y in screen pixels; z the distance in front of the camera (negative: behind it).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    Ray screenPointToRay(const glm::vec2& screen) const;

    void onEnabled() final { RenderRegistry::cameras().add(this); }
    void onDisabled() final { RenderRegistry::cameras().remove(this); }

    static void describeFields(FieldList<Camera>& fields);

private:
    friend class RenderRegistry;

    float screenAspect() const;

    RegistrySlot registrySlot_;
};

} // namespace Platform
