/*
 * Runs the start screen of a level: the first frame hides the HUD, fills in the texts and wires or
 * hides the buttons, and a pointer press then hands over to the level. The two halves belong
 * together, since the HUD hidden in onFirstFrame comes back in StartGame. The HUD, the sound
 * manager and the level controller are looked up where they are used and skipped when absent.
 */
#include "simulation/goal_screen.h"

#include "localization/localization_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "progress/game_progress.h"
#include "progress/scene_loader.h"
#include "simulation/game_manager.h"
#include "simulation/hud/in_game_ui_manager.h"
#include "sound/sound_director.h"
#include "ui/button_base.h"
#include "ui/window_factory.h"

namespace Verkado {
namespace {

// A button with its click and its label among its children; a button left unset in the scene is skipped.
void offer(const Platform::Ref<ButtonBase>& button, std::function<void()> action, const char* labelKey) {
    ButtonBase* offered = button.get();
    if (offered == nullptr) {
        return;
    }
    offered->m_onClick = std::move(action);
    // The click is already attached at this point, so a null key gives a working button whose
    // label is left alone, as for the options button.
    if (labelKey == nullptr) {
        return;
    }
    if (Platform::Text* label = offered->object().getComponentInChildren<Platform::Text>(true)) {
        label->setText(LocalizationManager::GetMessage(labelKey));
    }
}

void hide(const Platform::Ref<ButtonBase>& button) {
    if (ButtonBase* hidden = button.get()) {
        hidden->object().setActive(false);
    }
}

} // namespace

void GoalScreen::onFirstFrame() {
    if (InGameUIManager* hud = InGameUIManager::Instance()) {
        hud->DeactivateUI();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->OnGoalScreen();
    }
    normalButtonText = LocalizationManager::GetMessage("PLAY");
    if (Platform::Text* prompt = m_playText.get()) {
        prompt->setText(normalButtonText);
    }
    // The play-through count goes in beside the level index. A result of 1 hides the three
    // buttons; 2 or more offers them.
    const int running = SceneLoader::DisplayedLevelNumber(SceneLoader::CurrentLevelIndex(),
                                                          SavedData::GameProgress::s_noOfPlayThroughs);
    if (running >= 2) {
        // The car selection window comes with the garage; until then the shop button says so.
        offer(
            m_shopButton,
            [] { Platform::Log::info("GoalScreen: the car selection window is not in this build"); }, "SHOP");
        offer(
            m_rateButton, [] { WindowFactory::CreateAndShowRateMenu(nullptr); }, "RATE");
        offer(
            m_settings, [] { WindowFactory::CreateAndShowOptionMenu(); }, nullptr);
    } else {
        hide(m_shopButton);
        hide(m_rateButton);
        hide(m_settings);
    }
    // This image receives the press that starts the level, so it has to be enabled for
    // onPointerDown to be reached.
    if (Platform::UiImage* image = getComponent<Platform::UiImage>()) {
        image->setEnabled(true);
    } else {
        Platform::Log::error("GoalScreen on " + object().path() + " has no image to catch the tap");
    }
}

void GoalScreen::onPointerDown(Platform::PointerEvent&) {
    StartGame();
}

// The level is told to start before the HUD returns, and this object is switched off last. A
// missing sound manager, level or HUD skips just its own step, so the screen still closes.
void GoalScreen::StartGame() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayUIForward();
    }
    if (GameManager* level = GameManager::Instance()) {
        level->GameStarted();
    }
    if (InGameUIManager* hud = InGameUIManager::Instance()) {
        hud->ActivateUI();
    }
    object().setActive(false);
}

void GoalScreen::ActivateUI() {
    Platform::Log::error("GoalScreen on " + object().path() + ": ActivateUI is not implemented");
}

void GoalScreen::DeactivateUI() {
    Platform::Log::error("GoalScreen on " + object().path() + ": DeactivateUI is not implemented");
}

} // namespace Verkado
