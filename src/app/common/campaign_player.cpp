/*
 * Each poll takes one path: finish the tap begun in the previous poll, let go of a pointer still
 * held when a window comes up, press a button of the top window, or hand the frame to the level's
 * player. ButtonToTap chooses by the window's type and state; its empty reference means nothing to
 * tap yet, so a later poll asks again. A tap spans two polls, with tapping_ and tapAt_ carrying it
 * from press to release.
 */
#include "app/common/campaign_player.h"

#include <array>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "simulation/game_manager.h"
#include "ui/button_base.h"
#include "ui/gdpr_window.h"
#include "ui/level_completed.h"
#include "ui/level_failed.h"
#include "ui/rate_window.h"
#include "ui/revive_window.h"
#include "ui/window_manager.h"

namespace App {
namespace {

bool Shown(const Platform::ObjectRef& part) {
    const Platform::SceneObject* live = part.get();
    return live != nullptr && live->activeInHierarchy();
}

Platform::ObjectRef Tappable(const Platform::Button* button) {
    if (button == nullptr || !button->object().activeInHierarchy() || !button->interactable) {
        return {};
    }
    return Platform::ObjectRef(&button->object());
}

Platform::ObjectRef Tappable(const Platform::Ref<ButtonBase>& button) {
    const ButtonBase* live = button.get();
    return Tappable(live != nullptr ? live->m_button.get() : nullptr);
}

// The centre of the button on the screen, in the pointer's space.
std::optional<glm::vec2> ScreenCentre(const Platform::SceneObject& button) {
    const Platform::RectTransform* rect = button.getComponent<Platform::RectTransform>();
    const Platform::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    if (canvas == nullptr) {
        return std::nullopt;
    }
    const std::array<glm::vec2, 4> corners = rect->canvasCorners();
    // Corners 0 and 2 are taken as opposite, so their midpoint is the centre. With (100, 200) and
    // (300, 260) at a scale factor of 2, it is (200, 230), and the tap lands at (400, 460).
    return (corners[0] + corners[2]) * 0.5f * canvas->scaleFactor();
}

} // namespace

Platform::ObjectRef CampaignPlayer::ButtonToTap(Window& top) {
    if (auto* completed = dynamic_cast<LevelCompleted*>(&top)) {
        if (completed->Claimed() || !Shown(completed->m_main)) {
            return {};
        }
        const Platform::ObjectRef claim = Tappable(completed->m_claimButton);
        return claim.get() != nullptr ? claim : Tappable(completed->m_noThanksButton);
    }
    if (auto* revive = dynamic_cast<ReviveWindow*>(&top)) {
        // A disabled window waits for its video.
        if (revive->Ended() || !revive->enabled() || !Shown(revive->m_main)) {
            return {};
        }
        return Tappable(revive->m_continueButton);
    }
    if (auto* privacy = dynamic_cast<GDPRWindow*>(&top)) {
        return Tappable(privacy->m_acceptBut.get());
    }
    // A player asked for a rating in the middle of a campaign says no thanks.
    if (auto* rating = dynamic_cast<RateWindow*>(&top)) {
        return Tappable(rating->m_noThanks);
    }
    if (auto* failed = dynamic_cast<LevelFailed*>(&top)) {
        return Shown(failed->m_main) ? Tappable(failed->m_restartButton) : Platform::ObjectRef{};
    }
    return {};
}

void CampaignPlayer::poll(Platform::Input& input, const Platform::Time& time) {
    // Comes before the window check and uses the stored point, so the press is released where it
    // was made even if the window has since moved or closed.
    if (tapping_) {
        input.release(tapAt_);
        tapping_ = false;
        return;
    }
    if (Window* top = WindowManager::GetTopWindow()) {
        // The level's player may still be holding the pointer. It is released and level_ told, and
        // the button's press waits for a later poll.
        if (input.pointerHeld()) {
            input.release(input.pointerPosition());
            if (level_) {
                level_->letGo();
            }
            return;
        }
        const Platform::SceneObject* button = ButtonToTap(*top).get();
        if (const std::optional<glm::vec2> at = button != nullptr ? ScreenCentre(*button) : std::nullopt) {
            tapAt_ = *at;
            input.press(tapAt_);
            tapping_ = true;
        }
        return;
    }
    const Verkado::GameManager* level = Verkado::GameManager::Instance();
    if (level == nullptr) {
        return;
    }
    // Compares objects, so a new controller gets a new player. playing_ starts empty, which
    // ensures level_ exists before it is polled below.
    if (playing_.get() != &level->object()) {
        playing_ = Platform::ObjectRef(&level->object());
        // As at a level's own start, the player waits for the new scene's first frames: its lanes
        // trace their courses there.
        LookAheadPlayer::Settings settings;
        settings.startAt += time.time();
        level_ = std::make_unique<LookAheadPlayer>(settings);
    }
    level_->poll(input, time);
}

} // namespace App
