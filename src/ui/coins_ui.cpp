/*
 * Keeps a coin label in step with the saved progress. The starting total is shown without
 * animation; after that, increments heard while the component is enabled each start a routine that
 * raises the number in steps. The routines share only the last target, while the number being
 * shown is local to each.
 */
#include "ui/coins_ui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/animator.h"
#include "platform/ui/text.h"
#include "progress/game_progress.h"

void CoinsUI::onCreated() {
    m_nPreviouseCoins = Verkado::SavedData::GameProgress::s_coinsEarned;
    Show(m_nPreviouseCoins);
}

void CoinsUI::onEnabled() {
    m_coinsSubscription = Verkado::SavedData::GameProgress::s_onCoinsIncrement.subscribe(
        [this](std::int64_t added, std::int64_t total) { OnCoinsIncrement(added, total); });
}

void CoinsUI::onDisabled() {
    Verkado::SavedData::GameProgress::s_onCoinsIncrement.unsubscribe(m_coinsSubscription);
    m_coinsSubscription = 0;
}

void CoinsUI::OnCoinsIncrement(std::int64_t, std::int64_t total) {
    startRoutine(CountUp(total));
}

Platform::Routine CoinsUI::CountUp(std::int64_t target) {
    std::int64_t shown = m_nPreviouseCoins;
    // About a thirty-third of the change per step, in single precision as the step count is.
    const float steps = c_fAnimDuration / c_fIncInterval;
    // Rounding up keeps a small gain moving: 50 coins over about 33.3 steps gives 1.5, so 2 per
    // step, reaching the target in 25 steps or 0.75 s.
    std::int64_t increment = static_cast<std::int64_t>(std::ceil(static_cast<float>(target - shown) / steps));
    if (increment == 0) {
        increment = 1;
    }
    // Set before the first wait, so a later count-up begins at this target even while this one is
    // still running.
    m_nPreviouseCoins = target;

    co_await Platform::WaitForSeconds(countUpDelay);
    if (increment > 0) {
        if (Platform::Animator* receive = m_coinsReceive.get()) {
            receive->setTrigger("coins");
        }
    }
    // A total below the starting number skips the loop and is shown in one go.
    while (shown < target) {
        co_await Platform::WaitForSeconds(c_fIncInterval);
        shown = std::min(shown + increment, target);
        Show(shown);
    }
    Show(target);
}

void CoinsUI::Show(std::int64_t coins) {
    if (Platform::Text* number = m_coinsNumber.get()) {
        number->setText(std::to_string(coins));
    }
}
