/*
 * Checks what loading a scene builds: instances made from template files, references resolved
 * through nested templates, and templates and assets shared from a single load. Objects are looked
 * up by path and compared by address, so a reference left pointing at the template or at a sibling
 * instance would fail. The last tests reload, restart or discard parts of the engine to show how
 * long a template lasts: it is reused while its world and library live, and its references read as
 * empty once either is gone.
 */
#include <gtest/gtest.h>

#include "content_test_types.h"
#include "platform/core/scene.h"

using namespace ContentTest;
using Platform::SceneObject;

namespace {

class SceneContentTest : public ::testing::Test {
protected:
    void SetUp() override { engine.loadOrFail("Level1"); }
    ContentEngine engine{fixtures()};
};

} // namespace

TEST_F(SceneContentTest, TemplateInstancesGetTheirOwnPartsAndOverrides) {
    SceneObject& lane1 = engine.find("Lanes/Lane1");
    SceneObject& lane2 = engine.find("Lanes/Lane2");
    auto* linker1 = lane1.getComponent<Linker>();
    auto* linker2 = lane2.getComponent<Linker>();
    ASSERT_NE(linker1, nullptr);
    ASSERT_NE(linker2, nullptr);

    // References inside the template point into each instance.
    EXPECT_EQ(linker1->target.get(), &engine.find("Lanes/Lane1/NearEnd"));
    EXPECT_EQ(linker1->marker.get(), engine.find("Lanes/Lane1/NearEnd").getComponent<Marker>());
    // Both lanes hold a NearEnd, and each marker must lead to the one in its own lane.
    EXPECT_EQ(linker2->marker.get(), engine.find("Lanes/Lane2/NearEnd").getComponent<Marker>());
    ASSERT_EQ(linker1->chain.size(), 3u);
    EXPECT_EQ(linker1->chain[0].get(), &lane1);
    EXPECT_EQ(linker1->chain[1].get(), &engine.find("Lanes/Lane1/Start"));
    // An empty entry stays in the list and is not dropped, so the positions of the others hold.
    EXPECT_FALSE(linker1->chain[2]);

    // An override's reference is a path of the scene file.
    EXPECT_EQ(linker2->target.get(), &engine.find("Manager"));

    Marker& near1 = *engine.find("Lanes/Lane1/NearEnd").getComponent<Marker>();
    Marker& near2 = *engine.find("Lanes/Lane2/NearEnd").getComponent<Marker>();
    EXPECT_EQ(near1.count, 7);
    EXPECT_TRUE(near1.enabled());
    // Lane2 has 11 and is disabled where Lane1 has 7 and is enabled, so an override for one
    // instance must not leak into the other.
    EXPECT_EQ(near2.count, 11);
    EXPECT_FALSE(near2.enabled());

    // Instance placement and settings; the template's own settings are kept below the root.
    EXPECT_EQ(lane1.transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(lane2.layer(), 8);
    EXPECT_EQ(lane1.layer(), 0);
    EXPECT_EQ(engine.find("Lanes/Lane1/Start").transform().localPosition(), glm::vec3(0, 0, 1));
    EXPECT_EQ(engine.find("Lanes/Lane1/NearEnd").tag(), "NearEnd");
    EXPECT_FALSE(engine.find("Lanes/Lane1/NearEnd").activeSelf());
    // NearEnd is inactive, but a child's own flag does not reach up to its parent.
    EXPECT_TRUE(lane1.activeInHierarchy());
}

TEST_F(SceneContentTest, NestedTemplatesRemapThroughEveryLevel) {
    SceneObject& laneA = engine.find("Crossing/LaneA");
    // The lane is itself inside Crossing, so its inner reference has to be remapped again when the
    // outer tree is built.
    EXPECT_EQ(laneA.getComponent<Linker>()->target.get(), &engine.find("Crossing/LaneA/NearEnd"));
    EXPECT_EQ(engine.find("Crossing/LaneA/NearEnd").getComponent<Marker>()->count, 7);
    EXPECT_EQ(engine.find("Crossing/LaneB/NearEnd").getComponent<Marker>()->count, 9);
}

TEST_F(SceneContentTest, SceneReferencesTemplatesAndAssetsLoadedOnce) {
    Linker& manager = *engine.find("Manager").getComponent<Linker>();
    EXPECT_EQ(manager.target.get(), &engine.find("Lanes/Lane1/NearEnd"));
    EXPECT_EQ(manager.marker.get(), engine.find("Lanes/Lane2/NearEnd").getComponent<Marker>());

    ASSERT_TRUE(manager.spawn);
    const SceneObject& car = *manager.spawn.get();
    EXPECT_EQ(manager.spawn.path(), "templates/Car.json");
    // A template tree is kept in the world but in no scene, so it counts as inactive and its hooks
    // do not run.
    EXPECT_EQ(car.scene(), nullptr);
    EXPECT_FALSE(car.activeInHierarchy());
    EXPECT_TRUE(HookRecorder::calls.empty()) << "a template runs no hooks";

    ASSERT_TRUE(manager.level);
    const LevelInfo& level = *manager.level.get();
    EXPECT_EQ(level.location, "Harbour");
    EXPECT_EQ(level.carNeeded, 12);
    ASSERT_EQ(level.spawns.size(), 2u);
    // The scene and the asset both name the car template, and equal references show that the
    // second use did not load another tree.
    EXPECT_EQ(level.spawns[0].prefab, manager.spawn) << "one template file, one loaded tree";
    EXPECT_FLOAT_EQ(level.spawns[0].probability, 0.5f);
    EXPECT_FALSE(level.spawns[1].prefab);

    auto again = engine.content().assets().load<LevelInfo>("assets/Level1.json");
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_EQ(again.value().get(), manager.level.get());
    // Enabled once, its fields read, and disabled when its world goes.
    EXPECT_EQ(LevelInfo::hooks, (std::vector<std::string>{"enabled assets/Level1.json Harbour"}));
    // This ends the old world, so the references taken above, such as manager, car and level, must
    // not be used after this line. The hook list is static and can still be read.
    engine.t.restart();
    EXPECT_EQ(LevelInfo::hooks,
              (std::vector<std::string>{"enabled assets/Level1.json Harbour", "disabled Harbour"}));
}

TEST_F(SceneContentTest, ReloadingTheSceneReusesLoadedTemplates) {
    const Platform::TemplateRef before = engine.find("Manager").getComponent<Linker>()->spawn;
    engine.loadOrFail("Level1");
    EXPECT_EQ(engine.find("Manager").getComponent<Linker>()->spawn, before);
    // Reading the name shows that the template is still alive after the reload, not merely that
    // two handles compare equal.
    EXPECT_EQ(before.get()->name(), "Car");
}

TEST_F(SceneContentTest, AnEngineRestartForgetsTemplatesOfTheOldWorld) {
    const Platform::TemplateRef old = engine.find("Manager").getComponent<Linker>()->spawn;
    engine.t.restart();
    // The reference notices that its object is gone and reads as empty, so holding one across a
    // restart does not leave a dangling pointer.
    EXPECT_FALSE(old) << "the old world's template is gone";
    engine.loadOrFail("Level1");
    const Platform::TemplateRef fresh = engine.find("Manager").getComponent<Linker>()->spawn;
    ASSERT_TRUE(fresh);
    EXPECT_EQ(&fresh.get()->world(), &engine.world());
}

TEST(ContentLibraryLifetimeTest, ALibraryThatGoesFirstTakesItsTemplatesWithIt) {
    Testing::TestEngine t;
    // Taken before the library exists, as the baseline for the count at the end.
    const std::size_t objectsBefore = t.world().objectCount();
    Platform::TemplateRef lane;
    {
        // Declared before the library that is given it, so it is destroyed after the library.
        Platform::ComponentRegistry registry;
        registerTestTypes(registry);
        Platform::ContentLibrary content(fixtures(), registry);
        content.setTags({"NearEnd"});
        auto loaded = content.templates().load("templates/Lane.json");
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        lane = loaded.value();
        EXPECT_GT(t.world().objectCount(), objectsBefore);
    }
    EXPECT_FALSE(lane);
    // The count is back to the start with no frame stepped, so the library removes its template
    // objects at once when it is destroyed.
    EXPECT_EQ(t.world().objectCount(), objectsBefore);
}
