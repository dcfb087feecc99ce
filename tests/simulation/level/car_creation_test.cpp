/*
 * Creates cars through the level fixture and checks their look, lane, layer and return to the
 * pool. LookOf reduces a car to its mesh name and material colours, createBothKinds supplies one
 * car of either kind for a lane, and expectLook compares such a car with the expected look. The
 * skin is shared static state in GameProgress: a test sets the id before loading the level, or
 * changes it later through the catalogue and looks at the same cars again.
 */
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/graphics/mesh_renderer.h"
#include "progress/car_factory.h"
#include "progress/game_progress.h"
#include "simulation/cars/cars.h"
#include "simulation/level/level_fixture.h"

namespace {

using Verkado::Cars;
using Verkado::SavedData::GameProgress;

const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 black{0.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 blue{0.0f, 0.0f, 1.0f, 1.0f};
// Channels are written as a byte over 255, so 0x11 is 17 / 255, about 0.067. expectLook compares
// colours exactly, without a tolerance, so these have to match the loaded values to the last bit.
const glm::vec4 wheelTruckFirst{0x11 / 255.0f, 0x11 / 255.0f, 0x11 / 255.0f, 1.0f};
const glm::vec4 wheelTruckSecond{0x22 / 255.0f, 0x22 / 255.0f, 0x22 / 255.0f, 1.0f};

struct Look {
    std::string mesh;
    std::vector<glm::vec4> colours;
};

Look LookOf(const Cars& car) {
    const auto* renderer = car.getComponent<Platform::MeshRenderer>();
    Look look{renderer->meshName, {}};
    for (const auto& material : renderer->sharedMaterials) {
        // An empty material slot becomes -1 in all four channels, outside the 0 to 1 range of the
        // expected colours, so it shows up as a mismatch instead of a null dereference.
        look.colours.push_back(material ? material->color : glm::vec4(-1.0f));
    }
    return look;
}

// Creating cars until both a main car and another one came out of the spawn table (seeded, so the
// same cars every run); the cars stand apart along the lane, and no frame runs, so none collides.
class CarCreationTest : public LevelTesting::LevelFixture {
protected:
    struct Pair {
        Cars* main = nullptr;
        Cars* other = nullptr;
    };
    Pair createBothKinds(const std::string& laneName) {
        Pair made;
        // The limit of 40 ends the loop if one kind does not turn up; its pointer then stays null
        // and the checks below report it. The last possible car stands 0.2 × 39 = 7.8 along the
        // lane.
        for (int i = 0; i < 40 && (made.main == nullptr || made.other == nullptr); ++i) {
            Cars& car = createCar(laneName, 0.2f * static_cast<float>(i));
            (car.CanBeVIP ? made.main : made.other) = &car;
        }
        EXPECT_NE(made.main, nullptr);
        EXPECT_NE(made.other, nullptr);
        return made;
    }
    void expectLook(const Cars* car, const std::string& mesh, const std::vector<glm::vec4>& colours) {
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its next
        // check. It has to come before LookOf dereferences the car.
        ASSERT_NE(car, nullptr);
        const Look look = LookOf(*car);
        EXPECT_EQ(look.mesh, mesh);
        EXPECT_EQ(look.colours, colours);
    }
};

TEST_F(CarCreationTest, ACarStartsOnItsLaneTurnedAlongItAndToldWhetherItCounts) {
    load("Level");
    Cars& car = createCar("BlackLane", 0.3f);
    EXPECT_EQ(car.CurrentPath(), &lane("BlackLane"));
    EXPECT_FALSE(car.IsCountPoint());
    // Turning +z by the car's rotation gives the way it faces, here +x along the lane.
    const glm::vec3 forward = car.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::distance(forward, glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    // The offset of 0.3 is measured from the lane's start at x = 2, hence 2.3.
    EXPECT_NEAR(glm::distance(car.transform().position(), glm::vec3(2.3f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_TRUE(createCar("WhiteLane").IsCountPoint());
    // Cars on both lanes are included, whether they count for the score or not.
    EXPECT_EQ(manager().CarsSpawned(), 2);
}

TEST_F(CarCreationTest, WithTheStarterSkinCarsWearTheWhiteOrBlackBodyAndTrucksLoseTheirWheels) {
    load("Level");
    const Pair counting = createBothKinds("WhiteLane");
    expectLook(counting.main, "starter", {white});
    expectLook(counting.other, "noWheelTruck", {white});
    const Pair other = createBothKinds("BlackLane");
    expectLook(other.main, "starter", {black});
    expectLook(other.other, "noWheelTruck", {black});
}

TEST_F(CarCreationTest, AnotherSkinDressesTheMainCarAndGivesTrucksWheelsReversedOnLanesThatDoNotCount) {
    // Set before the load, so the cars are created in this skin and need no redressing.
    GameProgress::s_currentCarID = 7;
    load("Level");
    const Pair counting = createBothKinds("WhiteLane");
    expectLook(counting.main, "racer", {red, blue});
    expectLook(counting.other, "wheelTruck", {wheelTruckFirst, wheelTruckSecond});
    const Pair other = createBothKinds("BlackLane");
    expectLook(other.main, "racer", {blue, red});
    expectLook(other.other, "wheelTruck", {wheelTruckSecond, wheelTruckFirst});
}

TEST_F(CarCreationTest, EquippingASkinRedressesTheCarsOnTheRoadOnce) {
    load("Level");
    // These cars exist before the skin changes, so the looks below show them being redressed in
    // place.
    const Pair made = createBothKinds("WhiteLane");
    auto& catalogue = component<Verkado::CarFactory>("Catalogue");
    int notices = 0;
    catalogue.CarSet.subscribe([&](const Verkado::CarOption*) { ++notices; });

    catalogue.SetCurrentCarID(7);
    expectLook(made.main, "racer", {red, blue});
    expectLook(made.other, "wheelTruck", {wheelTruckFirst, wheelTruckSecond});
    EXPECT_EQ(GameProgress::s_currentCarID, 7);
    // Choosing the skin already worn sends no second notice, so the count stays at 1.
    catalogue.SetCurrentCarID(7);
    EXPECT_EQ(notices, 1);
    // A later category's skin is found too.
    catalogue.SetCurrentCarID(9);
    expectLook(made.main, "van", {white});
}

TEST_F(CarCreationTest, ADestroyedCarGoesBackToThePoolAndComesBackOnAnotherLane) {
    load("Level");
    Cars& car = createCar("WhiteLane");
    // Kept for the search below: the pooled object is switched off but not deleted, so its address
    // still identifies it.
    Platform::SceneObject* instance = &car.object();
    manager().DestroyCar(car);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_FALSE(car.enabled());

    std::vector<Cars*> next;
    // The spawn table may pick another kind first, so several cars are drawn to give the pooled
    // one its turn.
    for (int i = 0; i < 10; ++i) {
        next.push_back(&createCar("BlackLane", 0.2f * static_cast<float>(i)));
    }
    const auto reused =
        std::find_if(next.begin(), next.end(), [&](Cars* c) { return &c->object() == instance; });
    ASSERT_NE(reused, next.end());
    EXPECT_TRUE((*reused)->enabled());
    EXPECT_EQ((*reused)->CurrentPath(), &lane("BlackLane"));
    EXPECT_FALSE((*reused)->IsCountPoint());
}

TEST_F(CarCreationTest, ALaneOnACarCollisionLayerGivesItsCarsThatLayer) {
    load("Level");
    Platform::LayerNames& layers = t.engine().layers();
    layers.set(12, "CarCollisionLayer1");
    layers.set(13, "CarCollisionLayer2");
    lane("WhiteLane").object().setLayer(13); // a bridge lane
    EXPECT_EQ(createCar("WhiteLane").object().layer(), 13);
    // Taken while the lane is still on its original layer, as the reference for the last check.
    const int templateLayer = createCar("BlackLane", 0.5f).object().layer();
    lane("BlackLane").object().setLayer(12);
    EXPECT_EQ(createCar("BlackLane", 1.0f).object().layer(), 12);
    lane("BlackLane").object().setLayer(0); // not a car layer: the template's own stays
    EXPECT_EQ(createCar("BlackLane", 1.5f).object().layer(), templateLayer);
}

} // namespace
