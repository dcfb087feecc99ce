#include "progress/scene_loader.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace Verkado {

int SceneLoader::CurrentSceneIndex() {
    const Platform::Scene* scene = Platform::Engine::current().scenes().activeScene();
    return scene != nullptr ? scene->buildIndex() : -1;
}

int SceneLoader::TotalScenes() {
    return Platform::Engine::current().scenes().sceneCountInBuildList();
}

int SceneLoader::DisplayedLevelNumber(int levelIndex, int playThroughs) {
    return levelIndex + 1 + playThroughs * (TotalScenes() - ExtraLevel);
}

} // namespace Verkado
