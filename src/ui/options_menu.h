#pragma once

#include "platform/core/refs.h"
#include "ui/window.h"

namespace Platform {
template <class T> class FieldList;
class Text;
} // namespace Platform

class ButtonBase;
class ToggleButton;

// The options window: music, sound effects and vibration switches. Each flip changes the sound
// registry's switch and stores it at once under "music", "sound" or "vibrate" (1 on, 0 off), so that a
// switch holds even when the game is killed with the window open.
class OptionsMenu : public Window {
public:
    Platform::Ref<ButtonBase> m_backButton;
    Platform::Ref<Platform::Text> m_title;
    Platform::Ref<Platform::Text> m_music;
    Platform::Ref<Platform::Text> m_sound;
    Platform::Ref<Platform::Text> m_haptic;
    Platform::Ref<ToggleButton> m_musicButton;
    Platform::Ref<ToggleButton> m_soundButton;
    Platform::Ref<ToggleButton> m_hapticButton;

    static void describeFields(Platform::FieldList<OptionsMenu>& fields);

    void Initialize();

private:
    void FlipMusic();
    void FlipSound();
    void FlipHaptic();
};
