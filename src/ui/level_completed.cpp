/*
 * Runs the win screen from intro to exit. Initialize wires either a plain claim or the triple
 * offer with its decline, and the end of the intro leads through any due prompts to the panel. The
 * claim, the decline and the finished video all meet at one flag, m_bExited, which must be checked
 * before paying and set as part of it. After payment a fixed wait leads to a garage window if one
 * was put off, and then to the stored continuation and the hiding of the window.
 */
#include "ui/level_completed.h"

#include <glm/gtc/quaternion.hpp>

#include "foundation/helper.h"
#include "localization/localization_manager.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/game_progress.h"
#include "services/game_controller.h"
#include "sound/sound_director.h"
#include "ui/button_base.h"
#include "ui/result_window_parts.h"
#include "ui/window_factory.h"

using namespace ResultWindowParts;
using Verkado::SavedData::GameProgress;

namespace {

constexpr float SparkleDegreesPerFrame = 1.0f;
constexpr float FaintLabelAlpha = 0.1f;
constexpr float LabelFadeSeconds = 0.5f;

Verkado::SoundManager* Sound() {
    return Verkado::SoundManager::Instance();
}

} // namespace

void LevelCompleted::Initialize(bool bGarage9Reward, bool bClaim3, bool bShouldRate, bool bShouldShowReward,
                                int nLevel, std::int64_t nCoins, Callback onNext) {
    SetText(m_levelNo, LevelCaption(nLevel));
    SetText(m_completed, LocalizationManager::GetMessage("COMPLETED"));
    ShowKeySlots(m_keys);
    SetText(m_coinsReceived, "+" + std::to_string(nCoins));
    m_nCoins = nCoins;

    // Hidden in both layouts at first; only the triple offer reveals it, through ShowNoThanks once
    // the panel is up.
    SetShown(m_noThanksButton, false);
    m_onClaimClicked = std::move(onNext);

    if (bClaim3) {
        if (ButtonBase* triple = m_claim3Button.get()) {
            triple->m_onClick = [this] { OnWatchFor3(); };
        }
        SetText(m_claim3ButText, LocalizationManager::GetMessage("CLAIM3"));
        SetText(m_watchAdButText, LocalizationManager::GetMessage("WATCH"));
        SetShown(m_claimButton, false);
        if (ButtonBase* decline = m_noThanksButton.get()) {
            decline->m_onClick = [this] { OnNoThanks(); };
        }
        if (Platform::Text* label = LabelOf(m_noThanksButton)) {
            label->setText(LocalizationManager::GetMessage("CONTINUE"));
        }
        m_bOfferNoThanks = true;
    } else {
        if (ButtonBase* claim = m_claimButton.get()) {
            claim->m_onClick = [this] { OnClaimPresed(); };
        }
        SetText(m_claimButText, LocalizationManager::GetMessage("CLAIM"));
        SetShown(m_claim3Button, false);
    }

    // The flags are captured by value because the intro's end can come after Initialize has
    // returned.
    PlayIntro(m_endTick, m_main, *this, [this, bGarage9Reward, bShouldRate, bShouldShowReward] {
        OnIntroEnded(bGarage9Reward, bShouldRate, bShouldShowReward);
    });
}

// Decides when the garage window opens. With a car reward due, the request is stored and served
// after the claim; otherwise the garage opens now and the panel waits for it to close. The stored
// flag stays false in the second case, so the window is not opened again at exit. With no opener
// set, the panel simply follows.
void LevelCompleted::OnIntroEnded(bool bGarage9Reward, bool bShouldRate, bool bShouldShowReward) {
    if (bShouldRate) {
        (void)WindowFactory::CreateAndShowRateMenu(
            nullptr); // null only when already rated: nothing to wait for
    }
    if (bShouldShowReward) {
        // The car reward's garage window is not part of the game yet: its gate only reports itself.
        Platform::Log::info("LevelCompleted: a car reward is due in the garage window");
        m_bShowGarage9Reward = bGarage9Reward;
        OnGarageClosed();
        return;
    }
    if (bGarage9Reward && s_showGarage9Reward) {
        s_showGarage9Reward([this] { OnGarageClosed(); });
        return;
    }
    OnGarageClosed();
}

void LevelCompleted::OnGarageClosed() {
    SetShown(m_main, true);
    // The exit check keeps the decline from being revealed once the reward has been taken.
    if (m_bOfferNoThanks && !m_bExited) {
        m_showNoThanks = startRoutine(ShowNoThanks());
    }
}

// Turns the sparkle by one degree per frame, not per second, so its speed follows the frame rate:
// at 60 frames per second a full turn takes 6 s.
void LevelCompleted::onFrame() {
    if (Platform::RectTransform* sparkle = m_receivedSparkle.get()) {
        Platform::Transform& turning = sparkle->object().transform();
        turning.setLocalRotation(
            turning.localRotation() *
            glm::angleAxis(glm::radians(SparkleDegreesPerFrame), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

void LevelCompleted::ShowNoThanksLabel(float alpha, float delay) {
    if (Platform::Text* label = LabelOf(m_noThanksButton)) {
        Platform::Tween::colour(*label, Platform::Color{1.0f, 1.0f, 1.0f, alpha}, LabelFadeSeconds,
                                {.delay = delay});
    }
}

// Reveals the decline late and then makes its label breathe. The label starts transparent, begins
// to fade in after 2 s and is fully visible at 2.5 s. Each wait covers the delay plus the 0.5 s
// fade of the tween before it, so two fades never compete for the label: 1.0 + 0.5 fills the 1.5 s
// wait when dimming, and 0.5 + 0.5 leaves half a second at full strength when brightening. The
// loop has no end of its own; StopNoThanks ends it.
Platform::Routine LevelCompleted::ShowNoThanks() {
    SetShown(m_noThanksButton, true);
    if (Platform::Text* label = LabelOf(m_noThanksButton)) {
        label->color = Platform::Color{1.0f, 1.0f, 1.0f, 0.0f};
    }
    ShowNoThanksLabel(1.0f, 2.0f);
    co_await Platform::WaitForSeconds(2.5);
    Platform::Log::info("Ënd asa");
    ShowNoThanksLabel(FaintLabelAlpha, 1.0f);
    co_await Platform::WaitForSeconds(1.5);
    for (;;) {
        ShowNoThanksLabel(1.0f, 0.5f);
        co_await Platform::WaitForSeconds(1.5);
        ShowNoThanksLabel(FaintLabelAlpha, 1.0f);
        co_await Platform::WaitForSeconds(1.5);
    }
}

void LevelCompleted::StopNoThanks() {
    // The routine is started only for the triple offer, so otherwise there is nothing to stop.
    if (m_bOfferNoThanks) {
        stopRoutine(m_showNoThanks);
    }
}

// Adds the claim sound and then shares the decline's path, since both pay the single reward. The
// check here keeps repeated taps silent; OnNoThanks makes its own check before paying.
void LevelCompleted::OnClaimPresed() {
    if (!m_bExited) {
        if (Verkado::SoundManager* sound = Sound()) {
            sound->OnClaimPressed();
        }
    }
    OnNoThanks();
}

void LevelCompleted::OnNoThanks() {
    if (m_bExited) {
        return;
    }
    if (Platform::Animator* coins = m_receiveCoins.get()) {
        coins->setTrigger(ClaimTrigger);
    }
    if (Verkado::SoundManager* sound = Sound()) {
        sound->PlayUIClaim();
    }
    SetInteractable(m_claimButton, false);
    // Set before the coins are added, so a tap or video result arriving from here on finds the
    // reward already taken.
    m_bExited = true;
    StopNoThanks();
    GameProgress::IncrementCoins(m_nCoins);
    WaitForCoinsToExit();
}

void LevelCompleted::OnWatchFor3() {
    if (m_bExited) {
        return;
    }
    if (Verkado::SoundManager* sound = Sound()) {
        sound->OnClaimPressed();
    }
    Backend::GameController* hub = Backend::GameController::GetInstance();
    if (hub == nullptr || !hub->ShowRewardAd(*this, [this](bool finished) { VideoWatchResult(finished); })) {
        (void)WindowFactory::CreateAndShowPopupMessage("AdsUnavailable"); // nothing is locked: try again
        return;
    }
    hub->OnClaim3Received();
    // Blocks a second video while one is pending. The decline stays usable meanwhile, which is why
    // the video's result has to check m_bExited again.
    SetInteractable(m_claim3Button, false);
}

void LevelCompleted::VideoWatchResult(bool finished) {
    // The decline came first and paid the single reward.
    if (m_bExited) {
        return;
    }
    // An abandoned video pays nothing and reopens the offer, leaving both the video and the
    // decline available.
    if (!finished) {
        SetInteractable(m_claim3Button, true);
        return;
    }
    StopNoThanks();
    SetShown(m_noThanksButton, false);
    m_bExited = true;
    // A reward of 50 pays 150 here, in place of the single 50 and not on top of it.
    GameProgress::IncrementCoins(3 * m_nCoins);
    if (Platform::Animator* coins = m_receiveCoins.get()) {
        coins->setTrigger(ClaimTrigger);
    }
    WaitForCoinsToExit();
}

// Gives the coin animation triggered just before this call 1.5 s to play before the window moves
// on.
void LevelCompleted::WaitForCoinsToExit() {
    GameHelper::Helper::Instance()->WaitAndDo(
        CoinsExitSeconds, [this] { OnRateFinished(); }, this);
}

// Runs after the coin wait, not after the rating prompt, and serves the garage request stored by
// OnIntroEnded. The exit then waits for that window to close.
void LevelCompleted::OnRateFinished() {
    if (m_bShowGarage9Reward && s_showGarage9Reward) {
        s_showGarage9Reward([this] { OnActualExitWindow(); });
        return;
    }
    OnActualExitWindow();
}

void LevelCompleted::OnActualExitWindow() {
    // onNext runs once: it loads the next scene.
    Callback onNext = std::move(m_onClaimClicked);
    m_onClaimClicked = nullptr;
    if (onNext) {
        onNext();
    }
    // Hiding comes after the continuation and happens even if none was left to run.
    Hide();
}
