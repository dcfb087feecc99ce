#pragma once

#include "platform/core/refs.h"
#include "ui/window.h"

namespace Platform {
template <class T> class FieldList;
class Text;
} // namespace Platform

class ButtonBase;
class ToggleButton;

// The options window: music, sound effects and vibration switches, and the colour-blind traffic
// lights. Each flip changes its switch and stores it at once under "music", "sound", "vibrate" or
// "colorBlindLights" (1 on, 0 off), so that a switch holds even when the game is killed with the window
// open; the lights in view change lamps in the same frame.
class OptionsMenu : public Window {
public:
    Platform::Ref<ButtonBase> m_backButton;
    Platform::Ref<Platform::Text> m_title;
    Platform::Ref<Platform::Text> m_music;
    Platform::Ref<Platform::Text> m_sound;
    Platform::Ref<Platform::Text> m_haptic;
    Platform::Ref<Platform::Text> m_colorBlind;
    Platform::Ref<ToggleButton> m_musicButton;
    Platform::Ref<ToggleButton> m_soundButton;
    Platform::Ref<ToggleButton> m_hapticButton;
    Platform::Ref<ToggleButton> m_colorBlindButton;

    static void describeFields(Platform::FieldList<OptionsMenu>& fields);

    void Initialize();

private:
    void FlipMusic();
    void FlipSound();
    void FlipHaptic();
    void FlipColorBlind();
};
