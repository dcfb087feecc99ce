/*
 * Answers questions about the build's scene order and starts scene loads. It holds no state: each
 * call asks the current engine's scene manager afresh. The functions that move along the sequence
 * find their index through SceneAfter or CurrentSceneIndex and hand it to LoadSceneAsync.
 */
#include "progress/scene_loader.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace Verkado {
namespace {

Platform::SceneManager& Scenes() {
    return Platform::Engine::current().scenes();
}

} // namespace

int SceneLoader::CurrentSceneIndex() {
    const Platform::Scene* scene = Scenes().activeScene();
    return scene != nullptr ? scene->buildIndex() : -1;
}

int SceneLoader::TotalScenes() {
    return Scenes().sceneCountInBuildList();
}

// With 6 scenes there are 5 levels, so level index 2 with playThroughs at 1 shows 2 + 1 + 5 = 8.
int SceneLoader::DisplayedLevelNumber(int levelIndex, int playThroughs) {
    return levelIndex + 1 + playThroughs * (TotalScenes() - ExtraLevel);
}

int SceneLoader::LevelSceneWithin(int sceneIndex) {
    const int lastScene = TotalScenes() - 1;
    // std::clamp is undefined when its lower bound exceeds the upper one.
    if (lastScene < ExtraLevel) {
        return -1;
    }
    return std::clamp(sceneIndex, ExtraLevel, lastScene);
}

void SceneLoader::LoadScene(int sceneIndex) {
    Scenes().load(sceneIndex);
}

SceneLoader::LoadOperation SceneLoader::LoadSceneAsync(int sceneIndex) {
    return Scenes().loadInBackground(sceneIndex);
}

int SceneLoader::SceneAfter(int sceneIndex) {
    const int next = sceneIndex + 1;
    // With 6 scenes, 4 leads to 5, and 5 wraps to 1.
    return next < TotalScenes() ? next : ExtraLevel;
}

SceneLoader::LoadOperation SceneLoader::NextLevelAsync() {
    return LoadSceneAsync(SceneAfter(CurrentSceneIndex()));
}

SceneLoader::LoadOperation SceneLoader::FirstLevelAsync() {
    return LoadSceneAsync(SceneAfter(MainMenuIndex));
}

SceneLoader::LoadOperation SceneLoader::RestartLevelAsync() {
    return LoadSceneAsync(CurrentSceneIndex());
}

} // namespace Verkado
