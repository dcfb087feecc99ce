#pragma once

#include <memory>

namespace Platform {
class SceneLoadOperation;
}

namespace Verkado {

// The sequence of scenes in the build: scene 0 boots, scenes 1 and up are the levels in play order.
// Turns scene indices into level indices and back, and starts the loads that move along the sequence.
// It sits with the progress store, which keys the player's progress by level index, so that the level
// code above both can use it.
//
// Every load replaces the open scenes. A background load reads the scene off the main thread, reports
// a progress of 0.9 once read, and replaces the active scene at the end of the first frame in which its
// activation is allowed; an index outside the build list gives a failed, finished operation and an
// error line.
class SceneLoader {
public:
    SceneLoader() = delete;

    using LoadOperation = std::shared_ptr<Platform::SceneLoadOperation>;

    static constexpr int MainMenuIndex = 1;
    static constexpr int ExtraLevel = 1; // scenes before the first level

    static int FromSceneToLevel(int sceneIndex) { return sceneIndex - ExtraLevel; }
    static int FromLevelToScene(int levelIndex) { return levelIndex + ExtraLevel; }

    // The build index of the active scene; -1 when it is not in the build list or none is loaded.
    static int CurrentSceneIndex();
    static int CurrentLevelIndex() { return FromSceneToLevel(CurrentSceneIndex()); }
    static int TotalScenes();
    static bool IsLastLevel() { return TotalScenes() == CurrentSceneIndex() + 1; }
    // The level number the player sees: it keeps counting up over play-throughs.
    static int DisplayedLevelNumber(int levelIndex, int playThroughs);
    // How many level states the progress store keeps for this build: one per scene, so that the first
    // locked entry is always the scene of the last unlocked level, the last level included.
    static int SavedLevelCount() { return TotalScenes() - ExtraLevel + 1; }
    // The scene that holds the level a save reached (GameProgress::GetLastLevelUnlocked), brought into
    // the build's levels: a save from a build with more levels, or an edited one, opens the last
    // level, never a scene that does not exist. -1 when the build has no level at all.
    static int LevelSceneWithin(int sceneIndex);

    // At the end of the current frame.
    static void LoadScene(int sceneIndex);
    static void LoadLevel(int levelIndex) { LoadScene(FromLevelToScene(levelIndex)); }

    static LoadOperation LoadSceneAsync(int sceneIndex);
    static LoadOperation LoadLevelAsync(int levelIndex) {
        return LoadSceneAsync(FromLevelToScene(levelIndex));
    }
    // The scene after the active one; after the last, the first level's scene.
    static LoadOperation NextLevelAsync();
    static LoadOperation FirstLevelAsync();
    static LoadOperation RestartLevelAsync();

private:
    static int SceneAfter(int sceneIndex);
};

} // namespace Verkado
