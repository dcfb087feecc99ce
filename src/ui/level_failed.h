#pragma once

#include <vector>

#include "platform/core/refs.h"
#include "ui/window.h"

namespace Platform {
template <class T> class FieldList;
class Animator;
class Text;
class UiImage;
} // namespace Platform

class ButtonBase;

// The loss screen: the level, the keys held and a restart button. The tick plays for the first 1.5 s,
// then the panel shows.
class LevelFailed : public Window {
public:
    Platform::Ref<Platform::Text> m_levelText;
    Platform::Ref<Platform::Text> m_failedText;
    Platform::Ref<Platform::Text> m_restartButText;
    std::vector<Platform::Ref<Platform::UiImage>> m_keys;
    Platform::Ref<ButtonBase> m_restartButton;
    Platform::Ref<Platform::Animator> m_endTick;
    Platform::ObjectRef m_main;

    static void describeFields(Platform::FieldList<LevelFailed>& fields);

    // onPlayAgain restarts the level.
    void Initialize(int nLevel, Callback onPlayAgain);

private:
    void RestartPressed();

    Callback m_onPlayAgain;
};
