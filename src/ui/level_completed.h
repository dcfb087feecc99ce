#pragma once

#include <cstdint>
#include <functional>
#include <vector>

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

// The win screen: the level, the keys held, the coin reward and its claim, or, on some levels, the
// offer to claim three times the reward by watching a video, with a decline that pays the single
// reward. After the 1.5 s intro it hands over to the rating prompt and the garage windows that are
// due, then shows its panel; after the claim it pays, waits for the coins to fly and calls onNext once.
//
// The reward is paid once: the first claim, decline or watched video wins, and every later tap or
// video result is ignored.
class LevelCompleted : public Window {
public:
    static constexpr float CoinsExitSeconds = 1.5f;
    static constexpr const char* ClaimTrigger = "claim";

    // The level controller opens the choose-garage window from the garage list it builds; the window
    // runs onExitGarage when it ends. Set by the level's code, which sits above the windows.
    static inline std::function<void(Callback onExitGarage)> s_showGarage9Reward;

    Platform::Ref<Platform::Text> m_levelNo;
    Platform::Ref<Platform::Text> m_completed;
    Platform::Ref<Platform::Text> m_claimButText;
    std::vector<Platform::Ref<Platform::UiImage>> m_keys;
    Platform::Ref<Platform::RectTransform> m_receivedSparkle;
    Platform::Ref<Platform::Text> m_coinsReceived;
    Platform::Ref<Platform::Animator> m_receiveCoins;
    Platform::Ref<ButtonBase> m_claimButton;
    Platform::Ref<Platform::Animator> m_endTick;
    Platform::ObjectRef m_main;
    Platform::Ref<ButtonBase> m_claim3Button;
    Platform::Ref<Platform::Text> m_claim3ButText;
    Platform::Ref<Platform::Text> m_watchAdButText;
    Platform::Ref<ButtonBase> m_noThanksButton;

    static void describeFields(Platform::FieldList<LevelCompleted>& fields);

    void Initialize(bool bGarage9Reward, bool bClaim3, bool bShouldRate, bool bShouldShowReward, int nLevel,
                    std::int64_t nCoins, Callback onNext);

    void onFrame() override;

    bool Claimed() const { return m_bExited; }

private:
    void OnIntroEnded(bool bGarage9Reward, bool bShouldRate, bool bShouldShowReward);
    void OnGarageClosed();
    Platform::Routine ShowNoThanks();
    void OnClaimPresed();
    void OnNoThanks();
    void OnWatchFor3();
    void VideoWatchResult(bool finished);
    void WaitForCoinsToExit();
    void OnRateFinished();
    void OnActualExitWindow();
    void StopNoThanks();
    void ShowNoThanksLabel(float alpha, float delay);

    Callback m_onClaimClicked;
    std::int64_t m_nCoins = 0;
    bool m_bExited = false;
    bool m_bOfferNoThanks = false; // the triple offer's decline is revealed with the panel
    Platform::RoutineHandle m_showNoThanks;
    bool m_bShowGarage9Reward = false;
};
