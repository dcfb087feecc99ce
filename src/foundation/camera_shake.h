#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace Platform {
template <class T> class FieldList;
}

namespace GameHelper {

// A short jolt of the camera it sits on: Shake moves it about its resting place within the screen's
// plane, dying away over the given time, then puts it back exactly. The wobble is a fixed pattern, not
// random, so that shaking never moves the game's random sequence.
class CameraShake : public Platform::Component {
public:
    void Shake(float seconds, float amplitude);
    bool IsShaking() const { return remaining_ > 0.0f; }

    void onLateFrame() override;

    static void describeFields(Platform::FieldList<CameraShake>& fields);

private:
    glm::vec3 rest_{0.0f};
    float seconds_ = 0.0f;
    float remaining_ = 0.0f;
    float amplitude_ = 0.0f;
};

} // namespace GameHelper
