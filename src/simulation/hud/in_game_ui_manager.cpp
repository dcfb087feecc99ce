/*
 * Fills the HUD's texts once at the first frame and then eases the score bar towards a stored
 * target. ChangeScoreFillAmount sets that target and starts the matching animation, and onFrame
 * moves the image after it, so the target and the visible fill can differ for a while. Showing or
 * hiding the HUD switches the parent canvas and leaves the bar's state alone.
 */
#include "simulation/hud/in_game_ui_manager.h"

#include <algorithm>
#include <string>

#include "localization/localization_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "progress/game_progress.h"
#include "progress/scene_loader.h"
#include "services/game_parameters.h"
#include "simulation/constant.h"
#include "simulation/game_manager.h"

namespace Verkado {

void InGameUIManager::onFirstFrame() {
    const int playThroughs = SavedData::GameProgress::s_noOfPlayThroughs;
    const GameManager* level = GameManager::Instance();
    // Both pointers stay null without a level controller, so the single test below covers a
    // missing controller, parameters or level data.
    const Backend::GameParameters* parameters = level != nullptr ? level->m_gameParams.get() : nullptr;
    const LevelData* levelData = level != nullptr ? level->CurrentLevelData() : nullptr;
    if (Platform::Text* city = CityName.get()) {
        if (parameters != nullptr && levelData != nullptr) {
            city->setText(parameters->GetLevelNameID(playThroughs, levelData->Location));
        } else {
            Platform::Log::error("InGameUIManager on " + object().path() +
                                 ": the level controller, its m_gameParams or its level data is missing; "
                                 "the city name stays as authored");
        }
    }
    if (Platform::Text* levelName = m_levelName.get()) {
        const int number = SceneLoader::DisplayedLevelNumber(SceneLoader::CurrentLevelIndex(), playThroughs);
        levelName->setText(LocalizationManager::GetMessage("LEVEL") + " " + std::to_string(number));
    }
    // Target and visible fill start equal, so onFrame has nothing to ease until the first score
    // change.
    fillTarget_ = 0.0f;
    barFill_ = BarFill();
    if (Platform::UiImage* fill = barFill_.get()) {
        fill->fillAmount = 0.0f;
        fill->fillOrigin = LocalizationManager::ReadsRightToLeft() ? 1 : 0;
    }
    ShowScoreCount(0, level != nullptr ? level->NeededCars() : 0);
}

void InGameUIManager::onFrame() {
    Platform::UiImage* fill = barFill_.get();
    // Exact comparison works because the end of the ease assigns the target itself.
    if (fill == nullptr || fill->fillAmount == fillTarget_) {
        return;
    }
    // Most of the way in about a fifth of a second, then exactly there.
    constexpr float rate = 12.0f;
    constexpr float close = 0.002f;
    // At 1/60 s the step is 0.2 of the remaining distance. From 1/12 s on it is capped at 1, so a
    // long frame lands on the target instead of overshooting it.
    const float step = std::min(1.0f, Platform::Engine::current().time().deltaTime() * rate);
    fill->fillAmount += (fillTarget_ - fill->fillAmount) * step;
    // Each step covers only a share of what is left, so without this snap the fill would creep on
    // in ever smaller steps.
    if (std::abs(fillTarget_ - fill->fillAmount) < close) {
        fill->fillAmount = fillTarget_;
    }
}

void InGameUIManager::ShowScoreCount(int score, int needed) {
    if (Platform::Text* count = ScoreCount.get()) {
        count->setText(std::to_string(score) + "/" + std::to_string(needed));
    }
}

Platform::UiImage* InGameUIManager::BarFill() const {
    const Platform::Animator* bar = ProgressBar.get();
    return bar != nullptr ? bar->getComponent<Platform::UiImage>() : nullptr;
}

void InGameUIManager::ChangeScoreFillAmount(float value) {
    Platform::UiImage* fill = BarFill();
    if (fill == nullptr) {
        Platform::Log::error("InGameUIManager on " + object().path() +
                             ": ProgressBar must be set to an object with an Animator and an Image");
        return;
    }
    const float old = fillTarget_;
    // The value is stored as given, so callers keep it within 0 to 1.
    fillTarget_ = value;
    // The direction comes from the previous target, not from the fill still easing on screen: 0.5
    // to 0.25 plays the loss, and an unchanged value counts as a gain. ProgressBar is set here,
    // since BarFill found an image through it.
    ProgressBar->play(value - old >= 0.0f ? Constant::Animations::UI::Progress_Gain
                                          : Constant::Animations::UI::Progress_Lose);
}

void InGameUIManager::Toggle(bool shown) {
    if (Platform::Canvas* canvas = object().getComponentInParent<Platform::Canvas>()) {
        canvas->setEnabled(shown);
    } else {
        Platform::Log::error("InGameUIManager on " + object().path() + " is not on a canvas");
    }
}

} // namespace Verkado
