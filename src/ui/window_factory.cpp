/*
 * Ties each kind of window to its template member and its arguments, and leaves the work to
 * CreateAndShow. The member pointer lets these functions stay static: it is applied only once the
 * live factory is found. The name beside it serves the error messages alone, and the remaining
 * arguments reach the window's Initialize in the order given.
 */
#include "ui/window_factory.h"

#include "ui/gdpr_window.h"
#include "ui/level_completed.h"
#include "ui/level_failed.h"
#include "ui/options_menu.h"
#include "ui/pop_up_message.h"
#include "ui/rate_window.h"
#include "ui/revive_window.h"

void WindowFactory::onCreated() {
    s_instance.set(this);
}

GDPRWindow* WindowFactory::CreateAndShowGDPR(std::function<void()> onEnd) {
    // When creation stops before Initialize, the callback is discarded without running, so the
    // caller must handle null itself.
    return CreateAndShow<GDPRWindow>(&WindowFactory::m_gdprWindow, "m_gdprWindow", std::move(onEnd));
}

PopUpMessage* WindowFactory::CreateAndShowPopupMessage(const std::string& text) {
    return CreateAndShow<PopUpMessage>(&WindowFactory::m_popUpMessage, "m_popUpMessage", text);
}

LevelCompleted* WindowFactory::CreateAndShowLevelCompletedMenu(bool bGarage9Reward, bool bClaim3,
                                                               bool bShouldRate, bool bShouldShowReward,
                                                               int nLevel, std::int64_t nCoins,
                                                               std::function<void()> onNext) {
    // The four flags share a type, so a swapped pair would still compile; keep them in the order
    // Initialize takes them.
    return CreateAndShow<LevelCompleted>(&WindowFactory::m_levelCompleted, "m_levelCompleted", bGarage9Reward,
                                         bClaim3, bShouldRate, bShouldShowReward, nLevel, nCoins,
                                         std::move(onNext));
}

LevelFailed* WindowFactory::CreateAndShowLevelFailedMenu(int nLevel, std::function<void()> onPlayAgain) {
    return CreateAndShow<LevelFailed>(&WindowFactory::m_levelFailed, "m_levelFailed", nLevel,
                                      std::move(onPlayAgain));
}

ReviveWindow* WindowFactory::CreateAndShowReviveWindowdMenu(int nLevel, float fExpireTime,
                                                            std::function<void()> onContinue,
                                                            std::function<void()> onPlayAgain) {
    return CreateAndShow<ReviveWindow>(&WindowFactory::m_reviveWindow, "m_reviveWindow", nLevel, fExpireTime,
                                       std::move(onContinue), std::move(onPlayAgain));
}

OptionsMenu* WindowFactory::CreateAndShowOptionMenu() {
    return CreateAndShow<OptionsMenu>(&WindowFactory::m_optionsMenu, "m_optionsMenu");
}

RateWindow* WindowFactory::CreateAndShowRateMenu(std::function<void()> onEnd) {
    // Null alone does not tell whether onEnd ran: a missing template returns before the window
    // ever receives it.
    return CreateAndShow<RateWindow>(&WindowFactory::m_rateWindow, "m_rateWindow", std::move(onEnd));
}
