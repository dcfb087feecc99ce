#include "simulation/logo_screen.h"

#include <string>

#include "foundation/helper.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/color.h"
#include "platform/ui/ui_image.h"
#include "progress/game_progress.h"
#include "services/game_controller.h"

namespace Verkado {
namespace {

using SavedData::GameProgress;

constexpr const char* usingCloudKey = "UsingCloud";
constexpr Platform::Color _clear{1.0f, 1.0f, 1.0f, 0.0f}; // the picture's start: transparent white

// The hub is ready once it has started every service it fronts, after the privacy question; this is
// the one place the boot screen asks.
bool ServiceHubReady() {
    const Backend::GameController* hub = Backend::GameController::GetInstance();
    return hub != nullptr && hub->IsInitialized();
}

// A stored "UsingCloud" of 0 lets the level replace the boot screen as soon as it is read.
bool ActivatesAtOnce() {
    const Platform::Preferences& preferences = Platform::Engine::current().preferences();
    return preferences.hasKey(usingCloudKey) && preferences.getInt(usingCloudKey) == 0;
}

} // namespace

void LogoScreen::LoadData(bool /*googlePlayGames*/) {
    GameProgress::Load(SceneLoader::SavedLevelCount(), false);
}

void LogoScreen::onCreated() {
    if (!GameProgress::s_StarsReceived()) {
        // A desktop has no game-services account to be signed in to.
        LoadData(false);
    }
}

void LogoScreen::onFirstFrame() {
    if (Platform::UiImage* picture = Loading.get()) {
        picture->object().setActive(false);
    } else {
        Platform::Log::warning("LogoScreen on " + object().path() +
                               ": Loading is not set; no picture is shown");
    }
    startRoutine(Boot());
}

Platform::Routine LogoScreen::Boot() {
    if (Platform::UiImage* picture = Loading.get()) {
        picture->color = _clear;
        picture->object().setActive(true);
        GameHelper::Helper::ChangeUIColor(*picture, Platform::whiteColor, FadeTime);
    }
    co_await Platform::WaitForSeconds(SettleTime);

    while (!ServiceHubReady()) {
        co_await Platform::WaitForSeconds(HubPollInterval);
    }

    loadLevel = StartLevelLoad();
    if (!loadLevel) {
        co_return;
    }
    co_await Platform::WaitForSeconds(WaitTime);
    loadLevel->allowSceneActivation = true;
}

SceneLoader::LoadOperation LogoScreen::StartLevelLoad() {
    const int saved = GameProgress::GetLastLevelUnlocked();
    const int scene = SceneLoader::LevelSceneWithin(saved);
    if (scene < 0) {
        Platform::Log::error("LogoScreen: the build list holds no level to open");
        return nullptr;
    }
    if (scene != saved) {
        Platform::Log::warning("LogoScreen: the saved progress reaches scene " + std::to_string(saved) +
                               ", which the build list of " + std::to_string(SceneLoader::TotalScenes()) +
                               " scenes does not hold; opening scene " + std::to_string(scene));
    }
    SceneLoader::LoadOperation operation = SceneLoader::LoadSceneAsync(scene);
    operation->allowSceneActivation = ActivatesAtOnce();
    return operation;
}

} // namespace Verkado
