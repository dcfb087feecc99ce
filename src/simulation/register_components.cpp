/*
 * Ties the simulation's types to the names content files use. Each describeFields pairs a field
 * name with the member it fills, and registerSimulationComponents enters the types under their own
 * names, then hands over to the HUD, lane and car registrations. It also installs the hook through
 * which the level-completed window reaches the running level.
 */
#include "simulation/register_components.h"

#include "platform/content/field_registry.h"
#include "platform/graphics/material_field.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "simulation/cars/register_components.h"
#include "simulation/cars_spawn_data.h"
#include "simulation/game_manager.h"
#include "simulation/goal_screen.h"
#include "simulation/hud/register_components.h"
#include "simulation/lanes/register_components.h"
#include "simulation/level_data.h"
#include "simulation/logo_screen.h"
#include "simulation/randomise_car_type.h"
#include "ui/button_base.h"
#include "ui/coins_ui.h"
#include "ui/level_completed.h"

namespace Verkado {

// The strings here and in the functions below are the names content uses, so they have to match it
// letter for letter, "Probabilty" included. Renaming a member is harmless while its string stays;
// changing a string cuts off the content that uses it.
void CarsSpawnData::Other::describeFields(Platform::FieldList<Other>& fields) {
    fields.field("Prefab", &Other::Prefab).field("Probabilty", &Other::Probabilty);
}

void CarsSpawnData::describeFields(Platform::FieldList<CarsSpawnData>& fields) {
    fields.field("m_mainCar", &CarsSpawnData::m_mainCar).field("m_otherCars", &CarsSpawnData::m_otherCars);
}

void PedestrianSpawnData::describeFields(Platform::FieldList<PedestrianSpawnData>& fields) {
    fields.field("m_mainPedestrian", &PedestrianSpawnData::m_mainPedestrian)
        .field("m_otherPedestrians", &PedestrianSpawnData::m_otherPedestrians);
}

// CarNeeded and CarSpeedMultiplier also pass a range along with the member; the other fields have
// none.
void LevelData::describeFields(Platform::FieldList<LevelData>& fields) {
    fields.field("Location", &LevelData::Location)
        .field("CarNeeded", &LevelData::CarNeeded, CarNeededRange)
        .field("SpawnData", &LevelData::SpawnData)
        .field("PedestrianSpawnData", &LevelData::PedestrianSpawnData)
        .field("CarSpeedMultiplier", &LevelData::CarSpeedMultiplier, CarSpeedMultiplierRange);
}

// The layer masks, materials and prefabs the level controller works with come from content through
// these entries, so a new authored member needs a line here as well as its declaration.
void GameManager::describeFields(Platform::FieldList<GameManager>& fields) {
    fields.field("m_carFactory", &GameManager::m_carFactory)
        .field("m_gameParams", &GameManager::m_gameParams)
        .field("BlackCarsMaterial", &GameManager::BlackCarsMaterial)
        .field("WhiteCarMaterial", &GameManager::WhiteCarMaterial)
        .field("VehicleMask", &GameManager::VehicleMask)
        .field("TrafficLightMask", &GameManager::TrafficLightMask)
        .field("RoadMask", &GameManager::RoadMask)
        .field("CrossWalkMask", &GameManager::CrossWalkMask)
        .field("CurveMask", &GameManager::CurveMask)
        .field("levelData", &GameManager::levelData)
        .field("ScreenFaderPrefab", &GameManager::ScreenFaderPrefab)
        .field("m_bStartOnFirstTap", &GameManager::m_bStartOnFirstTap);
}

void GoalScreen::describeFields(Platform::FieldList<GoalScreen>& fields) {
    fields.field("m_shopButton", &GoalScreen::m_shopButton)
        .field("m_rateButton", &GoalScreen::m_rateButton)
        .field("m_settings", &GoalScreen::m_settings)
        .field("m_coins", &GoalScreen::m_coins)
        .field("m_playText", &GoalScreen::m_playText);
}

void LogoScreen::describeFields(Platform::FieldList<LogoScreen>& fields) {
    fields.field("Loading", &LogoScreen::Loading);
}

// Must run before content that names these types is read, since the registry is where the names
// are entered.
void registerSimulationComponents(Platform::ComponentRegistry& registry) {
    // The level-completed window sits below the level: it asks for the garages through this.
    LevelCompleted::s_showGarage9Reward = [](Window::Callback onExitGarage) {
        // The level is looked up at each call and not captured, so the hook stays usable when
        // levels come and go.
        if (GameManager* level = GameManager::Instance()) {
            level->ShowGarage9Reward(std::move(onExitGarage));
        } else if (onExitGarage) {
            // Without a level no garage can be shown, so the callback runs at once; otherwise
            // whoever waits for the garage to close would wait forever.
            onExitGarage();
        }
    };
    registry.addAsset<CarsSpawnData>("CarsSpawnData");
    registry.addAsset<PedestrianSpawnData>("PedestrianSpawnData");
    registry.addAsset<LevelData>("LevelData");
    registry.addComponent<GameManager>("GameManager");
    registry.addComponent<GoalScreen>("GoalScreen");
    registry.addComponent<LogoScreen>("LogoScreen");
    registry.addComponent<RandomiseCarType>("RandomiseCarType");
    registerHudComponents(registry);
    registerLaneComponents(registry);
    registerCarComponents(registry);
}

} // namespace Verkado
