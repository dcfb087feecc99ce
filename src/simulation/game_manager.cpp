/*
 * Runs one level from scene creation to its end. Creation reads the level data, fixes the number
 * of cars needed and makes the level active, and GameStarted later collects the lights that the
 * hold input switches. Lanes and paths ask for cars and pedestrians, which come from the object
 * pool, are set up for their lane or path and go back to the pool when destroyed. Arrivals raise
 * the score and crashes raise the collision count, and both lead to LevelCompleted. _levelActive
 * gates scoring, hits, input and the end itself, so whatever LevelCompleted reads must be set
 * before it is called.
 */
#include "simulation/game_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "foundation/angles.h"
#include "foundation/helper.h"
#include "platform/animation/object_pool.h"
#include "platform/content/instantiate.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "progress/game_progress.h"
#include "progress/scene_loader.h"
#include "road_users/extra_vehicle.h"
#include "road_users/pedestrian.h"
#include "road_users/pedestrian_path.h"
#include "services/game_controller.h"
#include "services/remote_config.h"
#include "simulation/cars/cars.h"
#include "simulation/constant.h"
#include "simulation/hud/in_game_ui_manager.h"
#include "simulation/lanes/path.h"
#include "simulation/lanes/path_group.h"
#include "simulation/lights/traffic_light.h"
#include "simulation/template_choice.h"
#include "sound/sound_director.h"
#include "ui/screen_fader.h"

namespace Verkado {
namespace {

using SavedData::GameProgress;

// A lane authored on one of the two car collision layers (a bridge over a road, say) gives its cars
// that layer, so that cars on the two heights never touch. On other lanes a car keeps its template's
// layer, also when the pool hands out a car that last drove on a bridge.
void AdoptLaneCarLayer(Platform::SceneObject& car, const Platform::SceneObject& lane,
                       const Platform::SceneObject& carTemplate) {
    const Platform::LayerNames& layers = Platform::Engine::current().layers();
    const int laneLayer = lane.layer();
    const bool onCarLayer = layers.indexOf(Constant::LayerMasks::CollisionLayer1Name) == laneLayer ||
                            layers.indexOf(Constant::LayerMasks::CollisionLayer2Name) == laneLayer;
    car.setLayer(onCarLayer ? laneLayer : carTemplate.layer());
}

constexpr const char* usingCloudKey = "UsingCloud";

// Works on a copy, because the list passed in belongs to the car catalogue and is shared by every
// car of that skin. Materials {A, B} stay {A, B} for a counting car and become {B, A} for another.
std::vector<std::shared_ptr<Platform::Material>>
OrderedMaterials(const std::vector<std::shared_ptr<Platform::Material>>& materials, bool counting) {
    std::vector<std::shared_ptr<Platform::Material>> ordered(materials);
    // Cars that do not count show the skin's colours the other way round.
    if (!counting) {
        std::reverse(ordered.begin(), ordered.end());
    }
    return ordered;
}

// Only ever shrinks the list: resizing an empty one to 1 would add a null material.
void KeepFirstMaterialOnly(Platform::MeshRenderer& renderer) {
    if (renderer.sharedMaterials.size() > 1) {
        renderer.sharedMaterials.resize(1);
    }
}

} // namespace

void GameManager::onCreated() {
    Init();
    Platform::Engine& engine = Platform::Engine::current();
    engine.time().setTargetFrameRate(60);

    Platform::Preferences& preferences = engine.preferences();
    // The preference holds 0 for off and any other number for on. Without a stored value the cloud
    // counts as on, and that choice is written back as 1.
    if (preferences.hasKey(usingCloudKey)) {
        _usingCloud = preferences.getInt(usingCloudKey) != 0;
    } else {
        _usingCloud = true;
        preferences.setInt(usingCloudKey, 1);
        // A failed save is only logged; _usingCloud stays true for this scene.
        if (Platform::Status status = preferences.save(); !status.ok()) {
            Platform::Log::warning("GameManager: the preference UsingCloud was not stored: " +
                                   status.error().message);
        }
    }

    // The callback captures this, so the subscription must not outlive the manager; onDestroyed
    // ends it with the id kept here.
    if (m_carFactory) {
        _carSetSubscription =
            m_carFactory->CarSet.subscribe([this](const CarOption* option) { OnNewCarSet(option); });
    }

    ProcessInput = true;
    // A fader that already exists is kept, so a scene change does not add a second one.
    if (GameHelper::ScreenFader::Instance() == nullptr && ScreenFaderPrefab) {
        Platform::instantiate(ScreenFaderPrefab);
    }
    LoadDataIfNeccesary();
    if (!levelData) {
        // Reported at the first frame; a level without its data does not run.
        _levelActive = false;
        return;
    }
    // The authored count stands unless both the hub and its remote config exist; then the value
    // looked up for this Location replaces it. This must be settled before onFirstFrame, where
    // SetCurrentScore measures the score against MaxPoints.
    MaxPoints = levelData->CarNeeded;
    if (Backend::GameController* hub = Backend::GameController::GetInstance()) {
        if (Backend::FirebaseRemoteConfig* remote = hub->m_remoteConfig.get()) {
            MaxPoints = Backend::GetRemoteConfigValueIn(*remote, levelData->Location, levelData->CarNeeded,
                                                        LevelData::CarNeededRange);
        }
    }
    CarsData = levelData->SpawnData;
    PedestrianData = levelData->PedestrianSpawnData;
    // Shared by the whole Cars class, so each level sets it anew and does not keep the value of
    // the level before.
    Cars::LevelSpeedMultiplier = levelData->CarSpeedMultiplier;
    ReportSpawnDataFaults();
    ReportPedestrianDataFaults();

    _levelActive = true;
}

// Checks each template once at creation and names the asset and field at fault. CreateCarOfSlot
// makes the same two tests at every spawn but stays silent, which keeps a bad slot from filling
// the log.
void GameManager::ReportSpawnDataFaults() const {
    const std::string where = "LevelData " + levelData.path();
    if (!CarsData) {
        Platform::Log::error(where + ": SpawnData is not set; the level cannot create cars");
        return;
    }
    const std::string table = "CarsSpawnData " + CarsData.path();
    auto check = [&table](const Platform::TemplateRef& source, const std::string& field) {
        if (!source) {
            Platform::Log::error(table + ": " + field + " is not set; cars of that slot are not created");
        } else if (source.get()->getComponent<Cars>() == nullptr) {
            Platform::Log::error(table + ": " + field + " (" + source.path() +
                                 ") has no Cars component; cars of that slot are not created");
        }
    };
    check(CarsData->m_mainCar, "m_mainCar");
    for (std::size_t i = 0; i < CarsData->m_otherCars.size(); ++i) {
        check(CarsData->m_otherCars[i].Prefab, "m_otherCars[" + std::to_string(i) + "].Prefab");
    }
}

void GameManager::ReportPedestrianDataFaults() const {
    // Pedestrians are optional: a level without a table gets no error here, and CreatePedestrian
    // returns null.
    if (!PedestrianData) {
        return;
    }
    const std::string table = "PedestrianSpawnData " + PedestrianData.path();
    auto check = [&table](const Platform::TemplateRef& source, const std::string& field) {
        if (!source) {
            Platform::Log::error(table + ": " + field +
                                 " is not set; pedestrians of that slot are not created");
        } else if (source.get()->getComponent<Pedestrian>() == nullptr) {
            Platform::Log::error(table + ": " + field + " (" + source.path() +
                                 ") has no Pedestrian component; pedestrians of that slot are not created");
        }
    };
    check(PedestrianData->m_mainPedestrian, "m_mainPedestrian");
    for (std::size_t i = 0; i < PedestrianData->m_otherPedestrians.size(); ++i) {
        check(PedestrianData->m_otherPedestrians[i].Prefab,
              "m_otherPedestrians[" + std::to_string(i) + "].Prefab");
    }
}

void GameManager::onFirstFrame() {
    if (!levelData) {
        Platform::Log::error("LevelData not assigned. Cannot Run The Game!");
        return;
    }
    // Puts the empty score on the HUD. When MaxPoints is 0, the score 0 already reaches it and the
    // level ends here as won.
    SetCurrentScore(0);
    m_currentCarOption = EquippedCar();
}

void GameManager::onFrame() {
    // Starting comes before ManageInput, so m_lights is already filled when the input is read in
    // the same frame. If GameStarted refuses, _started stays false and the next press tries again.
    if (m_bStartOnFirstTap && !_started && Platform::Engine::current().input().pointerDown()) {
        GameStarted();
    }
    ManageInput();
}

void GameManager::onDestroyed() {
    if (CarFactory* factory = m_carFactory.get()) {
        factory->CarSet.unsubscribe(_carSetSubscription);
    }
}

// Returns a copy, so the manager holds no pointer into the factory's catalogue. No factory and no
// current car both give an empty option, which SetCarVisuals treats as the starter skin for cars
// that cannot be VIP.
std::optional<CarOption> GameManager::EquippedCar() const {
    const CarFactory* factory = m_carFactory.get();
    const CarOption* option = factory != nullptr ? factory->GetCurrentCar() : nullptr;
    return option != nullptr ? std::optional<CarOption>(*option) : std::nullopt;
}

void GameManager::SetCurrentScore(int value) {
    // Keeps the score within 0 and MaxPoints. With 20 cars needed, 5 fills a quarter of the bar,
    // and 21 is cut to 20 and fills it.
    value = std::max(0, std::min(value, MaxPoints));
    if (InGameUIManager* hud = InGameUIManager::Instance()) {
        // A level that needs no car is full from the start.
        hud->ChangeScoreFillAmount(MaxPoints > 0 ? static_cast<float>(value) / static_cast<float>(MaxPoints)
                                                 : 1.0f);
        hud->ShowScoreCount(value, MaxPoints);
    }
    // Stored before the level can end, because LevelCompleted logs _currentScore. A second call
    // after the end changes nothing there, since LevelCompleted returns once the level is
    // inactive.
    _currentScore = value;
    if (value >= MaxPoints) {
        LevelCompleted();
    }
}

void GameManager::GameStarted() {
    // A level that already ended stays ended: its result stands until a revive or a reload. A level
    // without its data never runs.
    if (_result != LevelResult::Running || !levelData) {
        return;
    }
    _started = true;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->OnLevelStart();
    }
    // GameOnGoalScreen may have switched the level off while the goal was shown; this switches it
    // on again.
    _levelActive = true;
    m_currentCarOption = EquippedCar();

    const int levelIndex = SceneLoader::CurrentLevelIndex();
    const int levelNumber = SceneLoader::DisplayedLevelNumber(levelIndex, GameProgress::s_noOfPlayThroughs);
    if (Backend::GameController* hub = Backend::GameController::GetInstance()) {
        hub->OnLevelStarted(levelNumber, levelIndex == -1, false);
    }
    // Gives back the input that GameOnGoalScreen took away, half a second of game time later.
    // Where no goal screen did so, ProcessInput is still true from onCreated.
    GameHelper::Helper::Instance()->WaitAndDo(
        InputDelayAfterStart, [this] { ProcessInput = true; }, this);

    // Emptied first, so that a repeated start does not list a light twice. Lights that are not
    // active at this moment are not collected and will not follow the hold input.
    m_lights.clear();
    for (TrafficLight* light : Platform::Engine::current().world().findAllActive<TrafficLight>()) {
        m_lights.emplace_back(light);
    }
}

void GameManager::GameOnGoalScreen() {
    ProcessInput = false;
    _levelActive = false;
}

void GameManager::ManageInput() {
    // While blocked, m_hold is not read at all, so no change is reported and the lights keep the
    // state they were last given.
    if (!ProcessInput || !_levelActive || _gamePaused) {
        return;
    }
    switch (m_hold.Read(Platform::Engine::current().input())) {
    case HoldInput::Change::LightsOn:
        for (const Platform::Ref<TrafficLight>& light : m_lights) {
            // The list is as old as the last start, so a light may be gone by now; its reference
            // then gives null and is passed over.
            if (TrafficLight* live = light.get()) {
                live->OnTapDown();
            }
        }
        break;
    case HoldInput::Change::LightsOff:
        for (const Platform::Ref<TrafficLight>& light : m_lights) {
            if (TrafficLight* live = light.get()) {
                live->OnUnhold();
            }
        }
        break;
    case HoldInput::Change::None:
        break;
    }
}

// Draws a template slot by the table's probabilities and leaves the creation to CreateCarOfSlot,
// which reads CarsData without a check and so relies on the test here.
Cars* GameManager::CreateCar(Path& p, const glm::vec3& position, float fProc) {
    if (!CarsData) {
        return nullptr;
    }
    const std::vector<float> probabilities = CarsData->OtherProbabilities();
    const int slot = ChooseSpawnSlot(probabilities, Platform::Engine::current().random());
    return CreateCarOfSlot(p, position, fProc, slot);
}

Cars* GameManager::CreateCarOfSlot(Path& p, const glm::vec3& position, float fProc, int slot) {
    const Platform::TemplateRef* source = CarsData->TemplateOfSlot(slot);
    // Faults of the spawn table were reported when the level was created.
    if (source == nullptr || !*source || source->get()->getComponent<Cars>() == nullptr) {
        return nullptr;
    }
    Platform::SceneObject* instance = SpawnFacing(*source, position, p.CorrectDirection());
    if (instance == nullptr) {
        return nullptr;
    }
    AdoptLaneCarLayer(*instance, p.object(), *source->get());
    Cars* car = instance->getComponent<Cars>();
    // The car's activation reset must see its lane: a new instance was enabled before it had one.
    car->setEnabled(false);
    // The lane is set between disabling and enabling, so that the activation reset runs with the
    // new lane, for a new instance as well as for a reused one.
    car->SetCurrentPath(&p);
    car->setEnabled(true);
    // Must precede SetCarVisuals, which picks the skin by CanBeVIP. Written for every car, because
    // a pooled instance may still hold the value from its last use.
    car->CanBeVIP = slot == 0;
    SetCarVisuals(*car, p.CountPoint);
    car->SetCountPoint(p.CountPoint, p.CheckCrossWalk, fProc);
    // Counts only cars that were really created; the early returns above leave it alone.
    ++_carsSpawned;
    return car;
}

Platform::SceneObject* GameManager::SpawnFacing(const Platform::TemplateRef& source,
                                                const glm::vec3& position, const glm::vec3& direction) {
    // The angle is measured from +Z towards +X, matching a turn about the Y axis: direction (0, 0,
    // 1) gives 0 degrees, (1, 0, 0) gives 90 and (0, 0, -1) gives 180. The height part is ignored,
    // so on a sloping lane the instance still stands level.
    const float heading = std::atan2(direction.x, direction.z) * GameHelper::DegreesPerRadian;
    const glm::quat rotation = glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f));
    return Platform::ObjectPool::current().spawn(source, position, rotation);
}

// Follows the same steps as car creation: draw a slot, test the template, spawn facing along the
// path. On a null result onDespawn is never called, so the caller must not wait for it.
Pedestrian* GameManager::CreatePedestrian(PedestrianPath& p, const glm::vec3& position, float fStartProc,
                                          Action onDespawn) {
    if (!PedestrianData) {
        return nullptr;
    }
    const std::vector<float> probabilities = PedestrianData->OtherProbabilities();
    const int slot = ChooseSpawnSlot(probabilities, Platform::Engine::current().random());
    const Platform::TemplateRef* source = PedestrianData->TemplateOfSlot(slot);
    // Faults of the table were reported when the level was created.
    if (source == nullptr || !*source || source->get()->getComponent<Pedestrian>() == nullptr) {
        return nullptr;
    }
    Platform::SceneObject* instance = SpawnFacing(*source, position, p.CorrectDirection());
    if (instance == nullptr) {
        return nullptr;
    }
    Pedestrian* pedestrian = instance->getComponent<Pedestrian>();
    // Set before enabling and OnCreate, so that both run with the new path and not with one left
    // from an earlier use.
    pedestrian->m_currentPath = Platform::Ref<PedestrianPath>(&p);
    pedestrian->setEnabled(true);
    pedestrian->OnCreate(fStartProc, std::move(onDespawn));
    return pedestrian;
}

// Disabled before it goes back, as CreatePedestrian enables it again on reuse. The pool of the
// instance's own scene takes it, which need not be the current one; an instance in no scene goes
// to the current pool.
void GameManager::DestroyPedestrian(Pedestrian& p) {
    p.setEnabled(false);
    Platform::SceneObject& instance = p.object();
    Platform::Scene* scene = instance.scene();
    (scene != nullptr ? Platform::ObjectPool::of(*scene) : Platform::ObjectPool::current()).despawn(instance);
}

bool GameManager::IsCar(const Platform::SceneObject& object) const {
    return object.getComponent<Cars>() != nullptr;
}

// Dresses a car by three questions: can it be VIP, is the starter skin equipped, and does it
// count. Skins with several materials show counting by the material order and return early; the
// rest fall through to the single white or black body material. It runs at creation and again at
// each skin change, so it must cope with a car that is already dressed.
void GameManager::SetCarVisuals(Cars& car, bool counting) {
    Platform::MeshRenderer* renderer = car.getComponent<Platform::MeshRenderer>();
    if (renderer == nullptr) {
        return;
    }
    const CarFactory* factory = m_carFactory.get();
    if (car.CanBeVIP) {
        if (m_currentCarOption) {
            renderer->meshName = m_currentCarOption->m_mesh;
            if (m_currentCarOption->m_materials.size() > 1) {
                // The return matters: the body material set at the end would override the skin's
                // own colours.
                renderer->sharedMaterials = OrderedMaterials(m_currentCarOption->m_materials, counting);
                return;
            }
        }
        KeepFirstMaterialOnly(*renderer);
    } else if (factory != nullptr) {
        // No option at all counts as the starter skin, just like id 0.
        const bool starterSkin = !m_currentCarOption || m_currentCarOption->m_nId == 0;
        if (!starterSkin) {
            renderer->meshName = factory->m_wheelTruck.m_mesh;
            if (factory->m_wheelTruck.m_materials.size() >= 2) {
                renderer->sharedMaterials = OrderedMaterials(factory->m_wheelTruck.m_materials, counting);
            }
            return;
        }
        // Several materials mark a car not yet reduced to the plain look, such as one last dressed
        // as m_wheelTruck with its two materials. It gets the m_noWheelTruck mesh and keeps one
        // material; a car that already has one keeps its mesh.
        if (renderer->sharedMaterials.size() > 1) {
            renderer->meshName = factory->m_noWheelTruck.m_mesh;
            KeepFirstMaterialOnly(*renderer);
        }
    }
    const std::shared_ptr<Platform::Material>& body = counting ? WhiteCarMaterial : BlackCarsMaterial;
    if (body) {
        renderer->setSharedMaterial(body);
    }
}

void GameManager::OnNewCarSet(const CarOption* carOpt) {
    // Updated before the loop, because SetCarVisuals reads it. Only active cars are dressed here;
    // those waiting in the pool get the skin when CreateCar next hands them out.
    m_currentCarOption = carOpt != nullptr ? std::optional<CarOption>(*carOpt) : std::nullopt;
    for (Cars* car : Platform::Engine::current().world().findAllActive<Cars>()) {
        SetCarVisuals(*car, car->IsCountPoint());
    }
}

void GameManager::DestroyCar(Cars& c) {
    c.setEnabled(false);
    Platform::SceneObject& instance = c.object();
    Platform::Scene* scene = instance.scene();
    (scene != nullptr ? Platform::ObjectPool::of(*scene) : Platform::ObjectPool::current()).despawn(instance);
}

// Arrivals after the end, or while the goal screen holds the level, do not score. With 10 cars
// needed and 9 in, the next one that counts makes 10, and SetCurrentScore ends the level as won
// within this call.
void GameManager::OnCarFinish(Cars& car) {
    if (!_levelActive) {
        return;
    }
    const CarStatus status = car.CurrentCarStatus();
    const Path* lane = car.CurrentPath();
    if ((status == CarStatus::Normal || status == CarStatus::VIP) && lane != nullptr && lane->CountPoint) {
        SetCurrentScore(_currentScore + 1);
    }
}

void GameManager::OnCarHit() {
    if (!_levelActive) {
        return;
    }
    // Raised before LevelCompleted, which reads a count above 0 as a loss. That call also makes
    // the level inactive, so further hits in the same pile-up return above and are not counted.
    ++_collision;
    LevelCompleted();
}

void GameManager::VIPCrashed() {
    // Set first, because LevelCompleted makes the result Lost by this flag even when _collision is
    // 0.
    _vipCrashed = true;
    LevelCompleted();
}

void GameManager::AllDiamondCrossed() {
    LevelCompleted();
}

// Loads no scene itself: it ends the level whatever the score, won if nothing crashed, and the
// window opened for a win leads on to the next level.
void GameManager::GoToNextLevel() {
    LevelCompleted();
}

// Clears the numbers only. _result and _levelActive stay as they are, so this does not reopen a
// level that has ended.
void GameManager::ResetProgress() {
    SetCurrentScore(0);
    _collision = 0;
}

void GameManager::TogglePauseGame() {
    Platform::Time& time = Platform::Engine::current().time();
    SoundManager* sound = SoundManager::Instance();
    // The time scale itself decides which way to toggle. Resuming sets it to 1 and not to the
    // earlier value: a game at 0.5 goes to 0 and then to 1. Waits counted in game time, such as
    // the input delay after the start, stand still meanwhile.
    if (time.timeScale() > 0.0f) {
        time.setTimeScale(0.0f);
        _gamePaused = true;
        if (sound != nullptr) {
            sound->OnGamePause();
        }
    } else {
        time.setTimeScale(1.0f);
        _gamePaused = false;
        if (sound != nullptr) {
            sound->OnGameUnPause();
        }
    }
}

// The flag is turned round: true means that sound is on, so nothing is muted.
void GameManager::ToggleSound(bool value) {
    SoundManager::SetMuted(!value);
}

int GameManager::GetStarForCurrentLevel() {
    LoadDataIfNeccesary();
    const auto& states = GameProgress::s_StarsReceived();
    const int level = ResolvedLevelIndex();
    // A scene outside the level sequence has a negative index, and the saved list may be shorter
    // than the index asks for; both are answered as locked. The sign is tested before the cast,
    // which would turn -1 into a huge number.
    if (!states || level < 0 || static_cast<std::size_t>(level) >= states->size()) {
        return GameProgress::ToStarCount(SavedData::LevelState::Locked);
    }
    return GameProgress::ToStarCount((*states)[static_cast<std::size_t>(level)]);
}

bool GameManager::IsNextLevelUnlocked() {
    // After the last level the way on is a new play-through from the first one, so there is no
    // next entry to look up.
    if (SceneLoader::IsLastLevel()) {
        return true;
    }
    LoadDataIfNeccesary();
    return GameProgress::LevelUnlocked(ResolvedLevelIndex() + 1);
}

int GameManager::ResolvedLevelIndex() {
    return SceneLoader::FromSceneToLevel(SceneLoader::CurrentSceneIndex());
}

// The parameter has no effect: the load is always told false.
void GameManager::LoadData(bool /*googlePlayGames*/) {
    GameProgress::Load(SceneLoader::SavedLevelCount(), false);
}

// Loads only while no stars are in memory, so callers may use it before every read without
// discarding progress already loaded or changed.
void GameManager::LoadDataIfNeccesary() {
    if (!GameProgress::s_StarsReceived()) {
        LoadData(false);
    }
}

// Searches the scene each time and does not use m_lights, which is empty until GameStarted; this
// way a level that ends before the start still stops its lights.
void GameManager::DeactivateAllTrafficLights(bool bDeactivate) {
    for (TrafficLight* light : Platform::Engine::current().world().findAllActive<TrafficLight>()) {
        if (bDeactivate) {
            light->Deactivate();
        } else {
            light->Activate();
        }
    }
}

void GameManager::ToggleInteractables(bool toggleVal) {
    // The list is built once, because the search finds active objects only: after hiding them, a
    // new search would find nothing to show again. Objects created after the first call are
    // therefore not affected.
    if (!allInteractables) {
        allInteractables.emplace();
        const Platform::World& world = Platform::Engine::current().world();
        auto collect = [this](const auto& components) {
            for (const Platform::Component* component : components) {
                allInteractables->emplace_back(&component->object());
            }
        };
        collect(world.findAllActive<Path>());
        collect(world.findAllActive<PedestrianPath>());
        collect(world.findAllActive<PathGroup>());
        collect(world.findAllActive<Cars>());
        collect(world.findAllActive<Pedestrian>());
        collect(world.findAllActive<ExtraVehicle>());
        collect(world.findAllActive<TrafficLight>());
    }
    for (const Platform::ObjectRef& element : *allInteractables) {
        if (Platform::SceneObject* live = element.get()) {
            live->setActive(toggleVal);
        }
    }
}

} // namespace Verkado
