/*
 * Offers the player a timed chance to go on after a loss by watching a video. Initialize starts
 * the intro and the delayed decline label, while onFrame counts the offer down and ends it at
 * zero. The window leaves by one of two ways, OnPlayAgain for a decline or the end of the time and
 * VideoWatchResult for a finished video. Both set m_bExited first, so only one of the two
 * callbacks is ever run, and only once.
 */
#include "ui/revive_window.h"

#include <glm/gtc/quaternion.hpp>

#include "localization/localization_manager.h"
#include "platform/animation/tween.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "services/game_controller.h"
#include "ui/button_base.h"
#include "ui/result_window_parts.h"
#include "ui/window_factory.h"

using namespace ResultWindowParts;

void ReviveWindow::Initialize(int nLevel, float fExpireTime, Callback onContinuePresed,
                              Callback onPlayAgain) {
    m_fExpireTime = fExpireTime;
    m_fTimer = fExpireTime;
    m_onContinuePlaying = std::move(onContinuePresed);
    m_onPlayAgain = std::move(onPlayAgain);

    SetText(m_levelText, LevelCaption(nLevel));
    SetText(m_failedText, LocalizationManager::GetMessage("FAILED"));
    SetText(m_continueText, LocalizationManager::GetMessage("CONTINUE"));
    SetText(m_watchAdText, LocalizationManager::GetMessage("WATCH"));
    if (Platform::Text* label = LabelOf(m_noThanksButton)) {
        label->setText(LocalizationManager::GetMessage("NO_TNX"));
    }

    if (ButtonBase* decline = m_noThanksButton.get()) {
        decline->m_onClick = [this] { OnPlayAgain(); };
    }
    SetShown(m_noThanksButton, false);
    if (ButtonBase* watch = m_continueButton.get()) {
        watch->m_onClick = [this] { WatchToContinue(); };
    }

    // The countdown does not wait for the intro: of a 5 second offer about 3.5 seconds are left
    // when the panel appears.
    PlayIntro(m_endTick, m_main, *this, [this] { SetShown(m_main, true); });

    m_showNoThanks = startRoutine(ShowNoThanks());
}

Platform::Routine ReviveWindow::ShowNoThanks() {
    SetShown(m_noThanksButton, true);
    if (Platform::Text* label = LabelOf(m_noThanksButton)) {
        // Starts fully transparent, so the label stays unseen through the tween's delay although
        // its button is already active.
        label->color = Platform::Color{1.0f, 1.0f, 1.0f, 0.0f};
        Platform::Tween::colour(*label, Platform::whiteColor, LabelFadeSeconds, {.delay = NoThanksDelay});
    }
    co_await Platform::WaitForSeconds(NoThanksDelay);
}

void ReviveWindow::onFrame() {
    if (m_bExited) {
        return;
    }
    const float frame = Platform::Engine::current().time().deltaTime();
    m_fTimer -= frame;
    // An offer of no length is over at once.
    const float fill = m_fExpireTime > 0.0f ? m_fTimer / m_fExpireTime : 0.0f;
    if (Platform::UiImage* circle = m_circle.get()) {
        // With 4 of 10 seconds left, the circle is filled to 0.4.
        circle->fillAmount = fill;
    }
    if (Platform::RectTransform* burn = m_burn.get(); burn != nullptr && m_fExpireTime > 0.0f) {
        // Turns the marker back by this frame's share of a full circle, which adds up to one turn
        // over the offer. A 0.1 second frame of a 5 second offer gives 360 - 7.2 = 352.8 degrees,
        // the same as -7.2.
        const float degrees = 360.0f - frame * 360.0f / m_fExpireTime;
        Platform::Transform& marker = burn->object().transform();
        marker.setLocalRotation(marker.localRotation() *
                                glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    if (m_fTimer <= 0.0f) {
        OnPlayAgain();
    }
}

void ReviveWindow::OnPlayAgain() {
    if (m_bExited) {
        return;
    }
    // Set before the callback, so that a call coming back into this window from there finds it
    // already closed.
    m_bExited = true;
    if (m_onPlayAgain) {
        m_onPlayAgain();
    }
    Hide();
}

void ReviveWindow::WatchToContinue() {
    if (m_bExited) {
        return;
    }
    Backend::GameController* hub = Backend::GameController::GetInstance();
    // No hub and no video to show are treated alike: a message appears, and the window stays open
    // with its buttons working.
    if (hub == nullptr || !hub->ShowRewardAd(*this, [this](bool finished) { VideoWatchResult(finished); })) {
        (void)WindowFactory::CreateAndShowPopupMessage("AdsUnavailable"); // the offer simply goes on
        return;
    }
    hub->OnRevive();
    setEnabled(false);
}

void ReviveWindow::VideoWatchResult(bool finished) {
    // A decline or the end of the time while the video played came first.
    if (m_bExited) {
        return;
    }
    if (!finished) {
        // A video broken off costs nothing but the time: the window is enabled again, and neither
        // callback has run.
        setEnabled(true);
        return;
    }
    m_bExited = true;
    stopRoutine(m_showNoThanks);
    SetShown(m_noThanksButton, false);
    if (m_onContinuePlaying) {
        m_onContinuePlaying();
    }
    Hide();
}
