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

namespace Verkado {

void CarsSpawnData::Other::describeFields(Platform::FieldList<Other>& fields) {
    fields.field("Prefab", &Other::Prefab).field("Probabilty", &Other::Probabilty);
}

void CarsSpawnData::describeFields(Platform::FieldList<CarsSpawnData>& fields) {
    fields.field("m_mainCar", &CarsSpawnData::m_mainCar).field("m_otherCars", &CarsSpawnData::m_otherCars);
}

void LevelData::describeFields(Platform::FieldList<LevelData>& fields) {
    fields.field("Location", &LevelData::Location)
        .field("CarNeeded", &LevelData::CarNeeded, CarNeededRange)
        .field("SpawnData", &LevelData::SpawnData)
        .field("CarSpeedMultiplier", &LevelData::CarSpeedMultiplier, CarSpeedMultiplierRange);
}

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

void registerSimulationComponents(Platform::ComponentRegistry& registry) {
    registry.addAsset<CarsSpawnData>("CarsSpawnData");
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
