#pragma once

#include "platform/core/component.h"

namespace Platform {
template <class T> class FieldList;
}

namespace GameHelper {

// Widens the camera's vertical field of view on screens narrower than the one the scene was framed for,
// so that nothing at the sides is cut off; wider screens keep the authored view.
class CameraResize : public Platform::Component {
public:
    bool m_bResize = false;
    float targetAspect = 9.0f / 16.0f; // width / height the scene was framed for

    void onFirstFrame() override;

    static void describeFields(Platform::FieldList<CameraResize>& fields);
};

} // namespace GameHelper
