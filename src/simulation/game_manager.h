#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/singleton.h"
#include "platform/content/data_asset.h"
#include "platform/content/template_ref.h"
#include "platform/core/refs.h"
#include "platform/physics/layer_mask.h"
#include "progress/car_factory.h"
#include "progress/car_option.h"
#include "progress/scene_loader.h"
#include "road_users/pedestrian_level.h"
#include "services/game_parameters.h"
#include "simulation/cars_spawn_data.h"
#include "simulation/hold_input.h"
#include "simulation/level_data.h"

namespace Platform {
template <class T> class FieldList;
struct Material;
} // namespace Platform

namespace Verkado {

class Cars;
class Path;
class Pedestrian;
class PedestrianPath;
class TrafficLight;

// The controller of one level scene, reached as GameManager::Instance().
//
// The level is active from the moment its scene exists: lanes spawn and cars drive while the goal is
// still shown; the lights stay red until the player starts, because the hold input drives only the
// lights collected by GameStarted. The level ends once, won when the score reaches the cars needed,
// lost at the first crash.
class GameManager : public GameHelper::Singleton<GameManager>, public PedestrianLevel {
public:
    // Its first frame comes before the lanes', so the first cars already wear the equipped skin.
    static constexpr int executionPriority = -100;
    static constexpr float InputDelayAfterStart = 0.5f; // seconds of game time

    enum class LevelResult { Running, Won, Lost };
    // "won", "lost" or "running": how logs and run reports name a result.
    static const char* ResultName(LevelResult result);

    // Authored.
    Platform::Ref<CarFactory> m_carFactory;
    Platform::AssetRef<Backend::GameParameters> m_gameParams;
    std::shared_ptr<Platform::Material> BlackCarsMaterial; // single-material cars of other lanes
    std::shared_ptr<Platform::Material> WhiteCarMaterial;  // single-material cars of counting lanes
    Platform::LayerMask VehicleMask;
    Platform::LayerMask TrafficLightMask;
    Platform::LayerMask RoadMask; // collisions with it are not crashes
    Platform::LayerMask CrossWalkMask;
    Platform::LayerMask CurveMask;
    // The player's first press starts the level; off where the goal screen's tap starts it.
    bool m_bStartOnFirstTap = false;

    static void describeFields(Platform::FieldList<GameManager>& fields);

    bool LevelActive() const override { return _levelActive; }
    bool GamePaused() const { return _gamePaused; }
    int CurrentScore() const { return _currentScore; }
    int GetAccidentCount() const { return _collision; }
    const LevelData* CurrentLevelData() const { return levelData.get(); }

    // What the level came to so far, for reports: the result, the cars needed to win and every car
    // created since the scene began.
    LevelResult Result() const { return _result; }
    int NeededCars() const { return MaxPoints; }
    int CarsSpawned() const { return _carsSpawned; }
    // Revives taken in this scene.
    int Revives() const { return _revives; }

    // The player leaves the goal screen. Nothing happens once the level has ended, nor in a level
    // without its data.
    void GameStarted();
    bool HasStarted() const { return _started; }
    // Stops the input and the level.
    void GameOnGoalScreen();

    // A car for the lane, from the level's templates, dressed and told whether it counts. Null when the
    // drawn template is unusable (reported once, when the level was created).
    Cars* CreateCar(Path& p, const glm::vec3& position, float fProc);
    // Back to the pool.
    void DestroyCar(Cars& c);
    // A pedestrian for the path, from the level's pedestrian templates; null without them.
    Pedestrian* CreatePedestrian(PedestrianPath& p, const glm::vec3& position, float fStartProc,
                                 Action onDespawn) override;
    void DestroyPedestrian(Pedestrian& p) override;
    bool IsCar(const Platform::SceneObject& object) const override;
    // The player equipped another skin (null: none the catalogue knows): every car takes it.
    void OnNewCarSet(const CarOption* carOpt);

    // A counting car reached its destination.
    void OnCarFinish(Cars& car);
    // A car crashed: the first counted crash ends the level.
    void OnCarHit();
    void VIPCrashed();
    void AllDiamondCrossed();
    void GoToNextLevel();
    void ResetProgress();

    void TogglePauseGame();
    void ToggleSound(bool value);
    // The tutorial announces itself; nothing in the level's control differs for it.
    void LevelIsTutorail() {}
    bool GetCloudStatus() const { return _usingCloud; }

    // Stars of the current level (-1 while it is locked).
    int GetStarForCurrentLevel();
    bool IsNextLevelUnlocked();
    // The current level's index.
    static int ResolvedLevelIndex();
    // Reads the saved progress for this build; the sign-in state has no effect.
    static void LoadData(bool googlePlayGames);
    void LoadDataIfNeccesary();

    // Scene changes (game_manager_scenes.cpp). The loads start in the background and wait for their
    // activation; LoadAsynced covers the change with the screen fader.
    SceneLoader::LoadOperation NextLevel();
    SceneLoader::LoadOperation RestartLevel();
    static SceneLoader::LoadOperation LoadLevel(int levelIndex);
    static SceneLoader::LoadOperation LoadScene(int sceneIndex);
    // The covered scene change: the game runs again (a paused one too), the fader shows picture
    // fadeImgIndex and covers the screen over 1.4 s, the loaded scene activates once the screen is
    // covered, and the fader reveals it over 0.5 s. Without a fader (a level scene that names none) the
    // scene changes uncovered, with an error.
    static void LoadAsynced(SceneLoader::LoadOperation op, int fadeImgIndex);
    void NextLevelAsynced();
    void RestartLevelAsynced();
    static void LoadLevelAsynced(int levelIndex);
    static void LoadSceneAsynced(int sceneIndex);
    static void ChangeLevelFadingImage(int index);
    // The ways on from the end of a level: the next scene (after the last one a new play-through
    // begins at the first level), or the same level again.
    void OnPlayNextLevel();
    void OnPlayAgain();
    // Builds the garages of the win (one of them holds the prize) for the choose-garage window, whose
    // end calls onExitGarage.
    void ShowGarage9Reward(std::function<void()> onExitGarage);

    // Every active traffic light turns red and stops taking input, or takes input again.
    void DeactivateAllTrafficLights(bool bDeactivate);
    // Shows or hides every moving element that existed at the first call.
    void ToggleInteractables(bool toggleVal);
    // The hold input's state, for tests and displays.
    const HoldInput& Hold() const { return m_hold; }

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void SetCurrentScore(int value);
    void ManageInput();
    Cars* CreateCarOfSlot(Path& p, const glm::vec3& position, float fProc, int slot);
    void SetCarVisuals(Cars& car, bool counting);
    // Every end of a level, won or lost, comes here once (game_manager_level_end.cpp).
    void LevelCompleted();
    // Opens the level-completed, revive or level-failed window.
    void OnShowLevelEnd();
    // After a watched revive video: the wrecks go and the level runs on with its score.
    void ContinuePlaying();
    // The revive was declined or ran out.
    void NoReviveFail();
    // The tunables, or their defaults in a level that names none.
    const Backend::GameParameters& Parameters() const;
    static int DisplayedLevelNumber();
    // Stores the stars of the current level, which unlocks the next.
    static void SaveLevelStar(int starCount, bool useSaveCloud);
    // One error per unusable template of the spawn tables, naming the asset and the field.
    void ReportSpawnDataFaults() const;
    void ReportPedestrianDataFaults() const;
    // The instance of a template from the pool, facing along direction.
    static Platform::SceneObject* SpawnFacing(const Platform::TemplateRef& source, const glm::vec3& position,
                                              const glm::vec3& direction);
    std::optional<CarOption> EquippedCar() const;

    Platform::AssetRef<LevelData> levelData;
    Platform::AssetRef<CarsSpawnData> CarsData;
    Platform::TemplateRef ScreenFaderPrefab; // made when no fader survives from an earlier scene
    Platform::AssetRef<PedestrianSpawnData> PedestrianData;
    std::optional<CarOption> m_currentCarOption;
    int MaxPoints = 0;
    int _currentScore = 0;
    int _collision = 0;
    bool _vipCrashed = false;
    bool _usingCloud = true;
    std::vector<Platform::Ref<TrafficLight>> m_lights;
    HoldInput m_hold;
    bool _levelActive = false;
    bool _gamePaused = false;
    bool ProcessInput = false;
    std::optional<std::vector<Platform::ObjectRef>> allInteractables;

    bool _started = false;
    LevelResult _result = LevelResult::Running;
    int _carsSpawned = 0;
    int _revives = 0;
    std::uint32_t _carSetSubscription = 0;
};

} // namespace Verkado
