#pragma once

#include "platform/core/component.h"

namespace Platform {

template <class T> class FieldList;

// A view into the scene from its object's placement.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool isMainCamera = false;

    // The first active, enabled camera flagged as the main one, in scene order; null when there is none.
    static Camera* main();

    static void describeFields(FieldList<Camera>& fields);
};

} // namespace Platform
