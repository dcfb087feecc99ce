/*
 * Fills the loss screen, reveals its panel when the intro ends and restarts the level from its
 * button. The restart callback is stored before the intro begins and is taken out on the first
 * press, so later presses find nothing to run.
 */
#include "ui/level_failed.h"

#include "localization/localization_manager.h"
#include "ui/button_base.h"
#include "ui/result_window_parts.h"

using namespace ResultWindowParts;

void LevelFailed::Initialize(int nLevel, Callback onPlayAgain) {
    SetText(m_levelText, LevelCaption(nLevel));
    SetText(m_failedText, LocalizationManager::GetMessage("FAILED"));
    ShowKeySlots(m_keys);
    if (ButtonBase* restart = m_restartButton.get()) {
        restart->m_onClick = [this] { RestartPressed(); };
    }
    SetText(m_restartButText, LocalizationManager::GetMessage("RESTART"));
    m_onPlayAgain = std::move(onPlayAgain);

    PlayIntro(m_endTick, m_main, *this, [this] { SetShown(m_main, true); });
}

void LevelFailed::RestartPressed() {
    // The level reloads once, however often the button is tapped while the window closes.
    Callback onPlayAgain = std::move(m_onPlayAgain);
    // Cleared before the call, so a press that arrives during the restart returns early.
    m_onPlayAgain = nullptr;
    if (!onPlayAgain) {
        return;
    }
    onPlayAgain();
    Hide();
}
