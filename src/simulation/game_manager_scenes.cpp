// The level controller's scene changes: along the build list, behind the screen fader.
#include "foundation/helper.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "progress/game_progress.h"
#include "simulation/constant.h"
#include "simulation/game_manager.h"
#include "sound/sound_director.h"
#include "ui/screen_fader.h"

namespace Verkado {
namespace {

using GameHelper::ScreenFader;
using SavedData::GameProgress;

constexpr float CoverDuration = 1.4f;  // seconds of the fade that covers the screen
constexpr float RevealDuration = 0.5f; // seconds of the fade that shows the new scene
constexpr float ReadProgress = 0.9f;   // a background load's progress once the scene is read

} // namespace

SceneLoader::LoadOperation GameManager::NextLevel() {
    return SceneLoader::NextLevelAsync();
}

SceneLoader::LoadOperation GameManager::RestartLevel() {
    return SceneLoader::RestartLevelAsync();
}

SceneLoader::LoadOperation GameManager::LoadLevel(int levelIndex) {
    return SceneLoader::LoadLevelAsync(levelIndex);
}

SceneLoader::LoadOperation GameManager::LoadScene(int sceneIndex) {
    return SceneLoader::LoadSceneAsync(sceneIndex);
}

void GameManager::LoadAsynced(SceneLoader::LoadOperation op, int fadeImgIndex) {
    Platform::Engine::current().time().setTimeScale(1.0f);
    // Only the fader's end lets the scene activate: without one the game would stay where it is.
    if (ScreenFader::Instance() == nullptr) {
        Platform::Log::error("GameManager: no ScreenFader to cover the scene change; it happens uncovered");
        op->allowSceneActivation = true;
        return;
    }
    ChangeLevelFadingImage(fadeImgIndex);
    op->allowSceneActivation = false;
    op->onCompleted([] {
        Platform::Log::info("FadeOut!!");
        ScreenFader::StartFade(ScreenFader::FadeType::FadeOut, RevealDuration, {});
    });
    ScreenFader::StartFade(ScreenFader::FadeType::FadeIn, CoverDuration, {});
    ScreenFader::OnCompleted += [op] {
        // Activated in the frame the cover ends, the new scene replaces the old one before a frame
        // without the fader is drawn; a scene still being read activates once it is.
        if (op->progress() >= ReadProgress) {
            op->allowSceneActivation = true;
            return;
        }
        GameHelper::Helper::Instance()->WaitUntil([op] { return op->progress() >= ReadProgress; },
                                                  [op] { op->allowSceneActivation = true; });
    };
}

void GameManager::NextLevelAsynced() {
    LoadAsynced(NextLevel(), Constant::FadeImages::White);
}

void GameManager::RestartLevelAsynced() {
    LoadAsynced(RestartLevel(), Constant::FadeImages::White);
}

void GameManager::LoadLevelAsynced(int levelIndex) {
    LoadAsynced(LoadLevel(levelIndex), Constant::FadeImages::White);
}

void GameManager::LoadSceneAsynced(int sceneIndex) {
    LoadAsynced(LoadScene(sceneIndex), Constant::FadeImages::White);
}

void GameManager::ChangeLevelFadingImage(int index) {
    if (ScreenFader* fader = ScreenFader::Instance()) {
        fader->ChangeFadeImage(index);
    }
}

void GameManager::OnPlayNextLevel() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayUIForward();
    }
    if (SceneLoader::IsLastLevel()) {
        GameProgress::OnReachedLastLevel();
    }
    NextLevelAsynced();
}

void GameManager::OnPlayAgain() {
    RestartLevelAsynced();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayUIBackward();
    }
}

} // namespace Verkado
