#include "simulation/hud/in_game_ui_manager.h"

#include "simulation/constant.h"

namespace Verkado {

void InGameUIManager::ChangeScoreFillAmount(float value) {
    const float old = _fillAmount;
    _fillAmount = value;
    if (Platform::Animator* bar = ProgressBar.get()) {
        bar->play(value - old >= 0.0f ? Constant::Animations::UI::Progress_Gain
                                      : Constant::Animations::UI::Progress_Lose);
    }
}

} // namespace Verkado
