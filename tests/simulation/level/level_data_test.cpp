/*
 * Checks level and spawn data filled in by hand, then collision masks looked up by layer name in a
 * running engine. Spawn slots share one numbering: slot 0 is the main car, slot n is entry n - 1
 * of the others.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/layer_mask.h"
#include "simulation/cars_spawn_data.h"
#include "simulation/constant.h"
#include "simulation/level_data.h"
#include "support/test_engine.h"

namespace {

using Verkado::CarsSpawnData;
using Verkado::Constant;

TEST(LevelData, TheGoalNamesTheAuthoredCount) {
    Verkado::LevelData level;
    level.CarNeeded = 12;
    EXPECT_EQ(level.Goal(), "Safely guide 12 cars to their destination.");
}

TEST(CarsSpawnData, AnEntryReadsAsItsTemplateAndProbabilityAndSlotsNameTheirTemplates) {
    Testing::TestEngine t;
    auto slot = std::make_shared<Platform::TemplateSlot>();
    slot->path = "templates/Truck.json";
    slot->root = &t.world().createDetached("Truck");
    CarsSpawnData table;
    table.m_otherCars = {{Platform::TemplateRef(slot), 0.35f}, {Platform::TemplateRef(), 1.0f}};
    EXPECT_EQ(table.m_otherCars[0].ToString(), "Truck(0.35)");
    // The second entry has an empty template, so its text falls back to the type name.
    EXPECT_EQ(table.m_otherCars[1].ToString(), "Verkado::CarsSpawnData::Other");
    EXPECT_EQ(table.OtherProbabilities(), (std::vector<float>{0.35f, 1.0f}));
    EXPECT_EQ(table.TemplateOfSlot(0), &table.m_mainCar);
    EXPECT_EQ(table.TemplateOfSlot(1), &table.m_otherCars[0].Prefab);
    // One main and two other cars fill slots 0 to 2, so 3 is the first out of range.
    EXPECT_EQ(table.TemplateOfSlot(3), nullptr);
}

TEST(Constant, CarCollisionLayersAreFoundByNameAndAMissingNameIsReported) {
    Platform::LogCapture log;
    Testing::TestEngine t;
    // Only the first name is defined: the second lookup gives an empty mask and the single error
    // counted below.
    t.engine().layers().set(9, "CarCollisionLayer1");
    EXPECT_EQ(Constant::LayerMasks::CollisionLayer1(), Platform::LayerMask::ofLayer(9));
    EXPECT_EQ(Constant::LayerMasks::CollisionLayer2(), Platform::LayerMask{});
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("CarCollisionLayer2"));
}

} // namespace
