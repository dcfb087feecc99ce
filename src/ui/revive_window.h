#pragma once

#include "platform/core/refs.h"
#include "platform/core/routine.h"
#include "ui/window.h"

namespace Platform {
template <class T> class FieldList;
class Animator;
class RectTransform;
class Text;
class UiImage;
} // namespace Platform

class ButtonBase;

// The offer to continue a lost level by watching a rewarded video, against a countdown shown as a
// circle that empties and a marker that goes once round it backwards.
//
// The window ends in exactly one way: continued (a video watched to its end) or given up (declined,
// or the time ran out). Whatever comes after the first of these, a late video result included, does
// nothing. The countdown pauses while a video plays and resumes from where it stood when the video
// was skipped or failed.
class ReviveWindow : public Window {
public:
    static constexpr float NoThanksDelay = 3.0f; // seconds before the decline label fades in
    static constexpr float LabelFadeSeconds = 0.5f;

    Platform::Ref<Platform::Text> m_levelText;
    Platform::Ref<Platform::Text> m_failedText;
    Platform::Ref<Platform::Text> m_continueText;
    Platform::Ref<Platform::Text> m_watchAdText;
    Platform::Ref<ButtonBase> m_continueButton;
    Platform::Ref<ButtonBase> m_noThanksButton;
    Platform::Ref<Platform::UiImage> m_circle;
    Platform::Ref<Platform::RectTransform> m_burn;
    Platform::Ref<Platform::Animator> m_endTick;
    Platform::ObjectRef m_main;

    static void describeFields(Platform::FieldList<ReviveWindow>& fields);

    // onContinuePresed resumes the level after a watched video; onPlayAgain gives it up.
    void Initialize(int nLevel, float fExpireTime, Callback onContinuePresed, Callback onPlayAgain);

    void onFrame() override;

    float TimeLeft() const { return m_fTimer; }
    bool Ended() const { return m_bExited; }

private:
    Platform::Routine ShowNoThanks();
    void WatchToContinue();
    void VideoWatchResult(bool finished);
    void OnPlayAgain();

    Callback m_onContinuePlaying;
    Callback m_onPlayAgain;
    float m_fExpireTime = 0.0f;
    float m_fTimer = 0.0f;
    Platform::RoutineHandle m_showNoThanks;
    bool m_bExited = false;
};
