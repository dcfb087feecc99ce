#pragma once

#include "platform/core/component.h"

namespace GameHelper {

// Lets the device's back key press the button on the same object, as a tap would.
class ClickOnBackPress : public Platform::Component {
public:
    void onFrame() override;
};

} // namespace GameHelper
