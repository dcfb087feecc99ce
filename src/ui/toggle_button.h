#pragma once

#include "ui/button_base.h"

namespace Platform {
class UiImage;
class RectTransform;
} // namespace Platform

// The on/off switch of the options menu. A click does not flip it: the owner flips its setting and
// calls Initialize with the new state.
class ToggleButton : public ButtonBase {
public:
    Platform::Ref<Platform::UiImage> m_buttonBkg;
    Platform::Ref<Platform::UiImage> m_state; // the check mark
    Platform::Ref<Platform::RectTransform> m_dot;
    // Distances of the knob and of the mark from the edge each sits at.
    float m_dotOffsetX = 0.0f;
    float m_checkOffsetX = 0.0f;

    static void describeFields(Platform::FieldList<ToggleButton>& fields);

    // Shows the state at once: on puts the knob at the right and the mark at the left, off the reverse.
    void Initialize(bool bState);
    bool GetState() const { return m_bEnabled; }

private:
    bool m_bEnabled = false;
};
