/*
 * Checks the car catalogue against the static progress store: the store holds the equipped car's
 * id, while the factory looks up options and tells listeners of a change. The store outlives a
 * test, so the fixture unloads it before loading three fresh levels and again at the end. The
 * tests build a factory on a scene object, call it, and read the outcome back from the store's
 * statics.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "progress/car_factory.h"
#include "progress/game_progress.h"
#include "support/test_engine.h"

namespace {

using Verkado::CarFactory;
using Verkado::CarOption;
using Verkado::CarOptionCategory;
using Verkado::SavedData::GameProgress;

// The name goes into the mesh, so id 3 becomes basic3 in one category and special3 in another, and
// a lookup shows where it matched.
Platform::AssetRef<CarOptionCategory> Category(std::vector<int> ids, const std::string& name) {
    auto category = std::make_shared<CarOptionCategory>();
    for (const int id : ids) {
        category->m_carOptionsList.push_back(CarOption{id, name + std::to_string(id), {}, name, ""});
    }
    return {category, "assets/" + name + ".json"};
}

class CarFactoryTest : public ::testing::Test {
protected:
    CarFactoryTest() {
        GameProgress::Unload();
        GameProgress::Load(3, false);
    }
    ~CarFactoryTest() override { GameProgress::Unload(); }

    CarFactory& makeFactory() {
        CarFactory* factory = t.world().createObject("Catalogue").addComponent<CarFactory>();
        // Id 3 is in both lists; the first match wins, so looking it up must give basic3.
        factory->m_carCategories = {Category({0, 3}, "basic"), Category({3, 8}, "special")};
        return *factory;
    }

    Testing::TestEngine t;
};

TEST_F(CarFactoryTest, TheEquippedSkinComesFromTheStoreAndIsFoundCategoriesInOrder) {
    GameProgress::s_currentCarID = 3;
    CarFactory& factory = makeFactory();
    EXPECT_EQ(factory.GetCurrentCarID(), 3);
    ASSERT_NE(factory.GetCurrentCar(), nullptr);
    EXPECT_EQ(factory.GetCurrentCar()->m_mesh, "basic3");
    ASSERT_NE(factory.GetCarWithID(8), nullptr);
    EXPECT_EQ(factory.GetCarWithID(8)->m_mesh, "special8");
    EXPECT_EQ(factory.GetCarWithID(99), nullptr);
}

TEST_F(CarFactoryTest, EquippingStoresTheSkinAndTellsTheListenersOnlyOfAChange) {
    CarFactory& factory = makeFactory();
    std::vector<const CarOption*> told;
    factory.CarSet.subscribe([&](const CarOption* option) { told.push_back(option); });
    factory.SetCurrentCarID(0);
    EXPECT_TRUE(told.empty());
    factory.SetCurrentCarID(8);
    // No option has id 99, so the listeners get null, yet the store keeps 99.
    factory.SetCurrentCarID(99);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], factory.GetCarWithID(8));
    EXPECT_EQ(told[1], nullptr);
    EXPECT_EQ(GameProgress::s_currentCarID, 99);
}

TEST_F(CarFactoryTest, TheLevelKeyCountsOncePerLevelRun) {
    CarFactory& factory = makeFactory();
    factory.OnKeyCollected();
    // The second pickup adds nothing once m_roadKeyCollected is set, so the count stays at 1.
    factory.OnKeyCollected();
    EXPECT_EQ(GameProgress::s_keysEarned, 1);
    EXPECT_TRUE(factory.m_roadKeyCollected);
    ASSERT_TRUE(GameProgress::s_keysInLevels.has_value());
    EXPECT_EQ(GameProgress::s_keysInLevels->size(), 1u);
}

} // namespace
