// The level controller's end of a level: the one operation every end goes through, the window it opens
// and the ways on from there (revive, play again, next level), and the garage list of the win.
#include <string>
#include <vector>

#include "foundation/helper.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "progress/game_progress.h"
#include "progress/garage_element.h"
#include "progress/scene_loader.h"
#include "services/game_controller.h"
#include "services/main_ads_service.h"
#include "simulation/cars/cars.h"
#include "simulation/game_manager.h"
#include "simulation/hud/in_game_ui_manager.h"
#include "simulation/level_end_gates.h"
#include "sound/sound_director.h"
#include "ui/level_completed.h"
#include "ui/screen_fader.h"
#include "ui/window_factory.h"

namespace Verkado {
namespace {

using GameHelper::ScreenFader;
using SavedData::GameProgress;

constexpr float ReviveFadeSeconds = 0.5f;
constexpr float ReviveResumeDelay = 0.45f; // seconds of game time: the wrecks fade out meanwhile
constexpr int GarageCoinsWhenNoCar = 600;
constexpr int GarageCoinsMin = 10;
constexpr int GarageCoinsMax = 49;
} // namespace

const char* GameManager::ResultName(LevelResult result) {
    switch (result) {
    case LevelResult::Won:
        return "won";
    case LevelResult::Lost:
        return "lost";
    case LevelResult::Running:
        break;
    }
    return "running";
}

const Backend::GameParameters& GameManager::Parameters() const {
    static const Backend::GameParameters defaults;
    return m_gameParams ? *m_gameParams.get() : defaults;
}

int GameManager::DisplayedLevelNumber() {
    return SceneLoader::DisplayedLevelNumber(ResolvedLevelIndex(), GameProgress::s_noOfPlayThroughs);
}

void GameManager::LevelCompleted() {
    if (!_levelActive) {
        return;
    }
    _levelActive = false;
    // A crashed VIP car loses the level like any other crash.
    _result = (_collision > 0 || _vipCrashed) ? LevelResult::Lost : LevelResult::Won;
    Platform::Log::info(std::string("LEVEL ENDED: ") + ResultName(_result) + ", " +
                        std::to_string(_currentScore) + " of " + std::to_string(MaxPoints) + " cars, " +
                        std::to_string(_collision) + " crashes");
    // Won or crashed, the hub reports the level completed.
    if (Backend::GameController* hub = Backend::GameController::GetInstance()) {
        hub->OnLevelCompleted();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayAtLevelEnd(_result == LevelResult::Won);
    }
    if (InGameUIManager* hud = InGameUIManager::Instance()) {
        hud->DeactivateUI();
    }
    OnShowLevelEnd();
    DeactivateAllTrafficLights(true);
    // A won level always earns three stars; a lost one stores nothing.
    if (_result == LevelResult::Won) {
        SaveLevelStar(3, _usingCloud);
    }
}

void GameManager::OnShowLevelEnd() {
    const Backend::GameParameters& parameters = Parameters();
    const int n = DisplayedLevelNumber();
    const LevelEndGates gates = LevelEndGates::For(n, parameters);
    if (_result == LevelResult::Won) {
        // The car rewards of the garages are not in the catalogue yet, so none is ever left to offer.
        constexpr bool rewardsLeft = false;
        (void)WindowFactory::CreateAndShowLevelCompletedMenu(
            GameProgress::s_keysEarned >= parameters.m_nNoOfKeys, gates.claim3, gates.shouldRate,
            gates.rewardLevel && rewardsLeft, n, parameters.m_nCoins, [this] { OnPlayNextLevel(); });
        return;
    }
    const Backend::GameController* hub = Backend::GameController::GetInstance();
    // A level that needs no car is complete from the start.
    const float done =
        MaxPoints > 0 ? static_cast<float>(_currentScore) / static_cast<float>(MaxPoints) : 1.0f;
    if (hub != nullptr && hub->AreRewardAdsAvailable() && done >= parameters.m_fShowReviveProc) {
        (void)WindowFactory::CreateAndShowReviveWindowdMenu(
            n, parameters.m_fReviveTime, [this] { ContinuePlaying(); }, [this] { NoReviveFail(); });
        return;
    }
    (void)WindowFactory::CreateAndShowLevelFailedMenu(n, [this] { OnPlayAgain(); });
}

void GameManager::ContinuePlaying() {
    ScreenFader::StartFade(ScreenFader::FadeType::FadeIn, ReviveFadeSeconds, {});
    // Wrecks of crashes after the end were not counted, and go as well.
    for (Cars* car : Platform::Engine::current().world().findAllActive<Cars>()) {
        if (car->enabled() && car->CurrentCarStatus() == CarStatus::Damaged) {
            car->TapDown();
        }
    }
    GameHelper::Helper::Instance()->WaitAndDo(
        ReviveResumeDelay,
        [this] {
            if (InGameUIManager* hud = InGameUIManager::Instance()) {
                hud->ActivateUI();
            }
            _levelActive = true;
            _collision = 0;
            _result = LevelResult::Running;
            ++_revives;
            DeactivateAllTrafficLights(false);
            ScreenFader::StartFade(ScreenFader::FadeType::FadeOut, ReviveFadeSeconds, {});
        },
        this);
}

void GameManager::NoReviveFail() {
    (void)WindowFactory::CreateAndShowLevelFailedMenu(DisplayedLevelNumber(), [this] { OnPlayAgain(); });
}

void GameManager::SaveLevelStar(int starCount, bool useSaveCloud) {
    const int level = ResolvedLevelIndex();
    // A scene played from its file, outside the build list, is no level of the sequence.
    if (level < 0) {
        Platform::Log::info("The scene is not a level of the build list: its stars are not stored");
        return;
    }
    GameProgress::SetStar(level, starCount, useSaveCloud);
}

void GameManager::ShowGarage9Reward(std::function<void()> onExitGarage) {
    const int garages = Parameters().m_nNoOfGarages;
    if (garages <= 0) {
        Platform::Log::error("GameManager: m_nNoOfGarages is " + std::to_string(garages) +
                             "; there are no garages to open");
    }
    Platform::Random& random = Platform::Engine::current().random();
    const int winner = garages > 0 ? random.range(0, garages) : -1;
    std::vector<GarageElement> list;
    for (int i = 0; i < garages; ++i) {
        GarageElement element{.m_nElementID = i};
        if (i == winner) {
            // No car reward is in the catalogue yet: the winning garage holds coins.
            element.m_nValue = GarageCoinsWhenNoCar;
            Platform::Log::info("GarageCar: " + std::to_string(i) + " " + std::to_string(element.m_nValue));
        } else {
            element.m_nValue = random.range(GarageCoinsMin, GarageCoinsMax + 1);
            Platform::Log::info("GarageOP: " + std::to_string(i) + " " + std::to_string(element.m_nValue));
        }
        list.push_back(element);
    }
    // The choose-garage window is not part of the game yet: its gate reports itself and goes on.
    Platform::Log::info("GameManager: the choose-garage window is due with " + std::to_string(list.size()) +
                        " garages");
    if (onExitGarage) {
        onExitGarage();
    }
}

} // namespace Verkado
