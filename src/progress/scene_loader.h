#pragma once

namespace Verkado {

// The sequence of scenes in the build: scene 0 boots, scenes 1 and up are the levels in play order.
// Turns scene indices into level indices and back. It sits with the progress store, which keys the
// player's progress by level index, so that the level code above both can use it.
class SceneLoader {
public:
    SceneLoader() = delete;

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
};

} // namespace Verkado
