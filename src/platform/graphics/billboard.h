#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"

namespace Platform {

template <class T> class FieldList;

// Keeps its object turned square to the main camera after everything else has moved this frame: its
// x-y plane parallel to the screen, its -z side (where a sprite or a lamp face is) towards the viewer.
// A traffic light's lamp head uses it, so that it reads from every lane direction.
class Billboard : public Component {
public:
    void onLateFrame() override;

    static void describeFields(FieldList<Billboard>& fields);

private:
    bool turned_ = false;
    glm::quat facing_{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t serial_ = 0;
};

} // namespace Platform
