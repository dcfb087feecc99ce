/*
 * Loads scene files from a fixture folder and checks that the values written there arrive in
 * component fields, and that a bad value stops the load. One scene is good and the other five each
 * fail with their own message. Component types are registered when the engine is made, before a
 * scene is read, because scene files refer to them by name. The last test spawns pooled effects
 * from the loaded scene and follows them until they are put away.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "foundation/camera_resize.h"
#include "foundation/helper_range.h"
#include "foundation/register_components.h"
#include "foundation/simple_delayed_pooling.h"
#include "foundation/wait_class.h"
#include "platform/animation/object_pool.h"
#include "platform/content/field_registry.h"
#include "platform/content/registry.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "support/test_engine.h"

using GameHelper::Helper;

namespace {

// What a lane or a pedestrian does with ranges: fields a level sets.
class RangeHolder : public Platform::Component {
public:
    // These defaults differ from the values in the scene, 2 to 5 and 0.25 to 3, so a field left
    // unread makes the test fail.
    Helper::Range delay{0.5f, 1.0f};
    Helper::Range distance{1.0f, 2.0f};
    // The strings are the keys used in scene files and also the names that load errors show, as in
    // RangeHolder.delay.
    static void describeFields(Platform::FieldList<RangeHolder>& fields) {
        fields.field("delay", &RangeHolder::delay).field("distance", &RangeHolder::distance);
    }
};

class ContentFieldsTest : public ::testing::Test {
protected:
    ContentFieldsTest() {
        std::vector<Platform::BuildListEntry> scenes;
        // The order fixes the build indices used below: 0 is the good scene and 1 to 5 are the
        // failing ones, so a name put in the middle would shift the table of messages.
        for (const char* name :
             {"Foundation", "ShortRange", "WordyRange", "MisnamedRange", "WordyWait", "MisnamedMaterial"}) {
            scenes.push_back({name, std::string("scenes/") + name + ".json"});
        }
        t.engine().scenes().setBuildList(scenes);
    }

    // On a screen narrower than the scene's 0.5, so that its CameraResize has work to do.
    void load() {
        t.engine().screen() = {1000, 2500, 440.0f};
        const Platform::Status status = t.engine().scenes().loadNow(0);
        ASSERT_TRUE(status.ok()) << status.error().message;
    }
    // The type picks among the components of one object: Car answers both as a MeshRenderer and as
    // a SpriteRenderer.
    template <class T> T& component(const char* object) {
        Platform::SceneObject* found = t.world().activeScene()->find(object);
        EXPECT_NE(found, nullptr) << object;
        T* component = found ? found->getComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << object;
        return *component;
    }

    static void registerTypes(Platform::ComponentRegistry& registry) {
        GameHelper::registerFoundationComponents(registry);
        registry.addComponent<RangeHolder>("RangeHolder");
    }

    // Members are initialised before the constructor body runs, so the engine and its types are
    // ready when the build list is set.
    Testing::TestEngine t{{.contentFolder = VERKADO_TEST_DIR "/foundation/fixtures",
                           .content = true,
                           .contentTypes = registerTypes}};
};

TEST_F(ContentFieldsTest, ScenesSetRangesEitherAsAPairOrByName) {
    load();
    EXPECT_EQ(component<RangeHolder>("Lane").delay, (Helper::Range{2.0f, 5.0f}));
    EXPECT_EQ(component<RangeHolder>("Lane").distance, (Helper::Range{0.25f, 3.0f}));
}

TEST_F(ContentFieldsTest, BadFieldsNameTheFileTheObjectAndTheFieldAndTheSceneDoesNotStart) {
    load();
    struct Case {
        int buildIndex;
        const char* message;
    };
    // A message leads from the outside in: file, object, component and field, then a nested key or
    // an array index, then the reason. WaitClass.Wait.FinishTime, for example, is the key
    // FinishTime inside the field Wait.
    for (const Case c : {
             Case{1, "scenes/ShortRange.json: Lane: RangeHolder.delay: expected [minimum, maximum] or "
                     "{\"Minimum\": .., \"Maximum\": ..}, got an array of 1"},
             Case{2, "scenes/WordyRange.json: Lane: RangeHolder.distance.Minimum: expected a number"},
             Case{3, "scenes/MisnamedRange.json: Lane: RangeHolder.distance.Min: unknown field"},
             Case{4, "scenes/WordyWait.json: Timer: WaitClass.Wait.FinishTime: expected a number"},
             Case{5,
                  "scenes/MisnamedMaterial.json: Car: MeshRenderer.sharedMaterials[0].colour: unknown field"},
         }) {
        const Platform::Status failed = t.engine().scenes().loadNow(c.buildIndex);
        ASSERT_FALSE(failed.ok()) << c.message;
        // rfind with a start position of 0 can match only at index 0, so this tests how the
        // message begins and lets more text follow.
        EXPECT_EQ(failed.error().message.rfind(c.message, 0), 0u) << failed.error().message;
        // The scene loaded at the top has to stay active through all five failures.
        EXPECT_EQ(t.world().activeScene()->name(), "Foundation");
    }
}

TEST_F(ContentFieldsTest, TheFoundationsComponentsTakeTheirFieldsFromTheScene) {
    load();
    t.step();
    auto& timer = component<GameHelper::WaitClass>("Timer");
    // Wait is an optional that stays empty on NoTimer, so it is checked before the arrow is used.
    ASSERT_TRUE(timer.Wait.has_value());
    EXPECT_EQ(timer.Wait->FinishTime(), 0.5f);
    EXPECT_FALSE(component<GameHelper::WaitClass>("NoTimer").Wait.has_value());
    // An aspect of 1000 / 2500 = 0.4 against the scene's 0.5 widens the view by 1.25, from 60 to
    // 75.
    EXPECT_FLOAT_EQ(component<Platform::Camera>("Camera").fieldOfView, 75.0f) << "resized at its first step";
    EXPECT_EQ(Platform::Camera::main(), &component<Platform::Camera>("Camera"));

    auto& car = component<Platform::MeshRenderer>("Car");
    EXPECT_EQ(car.meshName, "car");
    // A null entry keeps its place in the list, so there are two slots with one material, and
    // sharedMaterial() gives the first.
    ASSERT_EQ(car.sharedMaterials.size(), 2u);
    EXPECT_EQ(car.sharedMaterial()->color, (Platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(car.sharedMaterial()->textureName, "skin");
    EXPECT_EQ(car.sharedMaterials[1], nullptr);
    auto& shadow = component<Platform::SpriteRenderer>("Car");
    EXPECT_EQ(shadow.spriteName, "shadow");
    EXPECT_EQ(shadow.color, (Platform::Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(shadow.sortingOrder, 2);
    EXPECT_FALSE(component<Platform::Graphic>("Close").raycastTarget);
    EXPECT_FALSE(component<Platform::Button>("Close").interactable);
}

TEST_F(ContentFieldsTest, PooledEffectsAppearWithinSixUnitsAndGoBackAfterTheirDelay) {
    load();
    auto& sparks = component<GameHelper::SimpleDelayedPooling>("Sparks");
    sparks.SpawnPrefab();
    sparks.SpawnPrefab();
    // Spawned effects are children of the pool's own object, not of Sparks, so they are counted
    // and reached from there.
    Platform::SceneObject& pool = Platform::ObjectPool::current().object();
    ASSERT_EQ(pool.childCount(), 2u);
    for (Platform::SceneObject* effect : pool.children()) {
        const glm::vec3 at = effect->transform().position();
        // Only bounds are checked, not a fixed spot: (3, 4, 0) has length 5 and passes, while (5,
        // 5, 0) has about 7.07 and fails.
        EXPECT_LE(glm::length(at), 6.0f);
        EXPECT_EQ(at.z, 0.0f);
        EXPECT_TRUE(effect->activeSelf());
    }
    const auto* first = pool.child(0)->getComponent<Platform::MeshRenderer>();
    const auto* second = pool.child(1)->getComponent<Platform::MeshRenderer>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->sharedMaterial()->transparent);
    EXPECT_EQ(first->sharedMaterial(), second->sharedMaterial()) << "copies of a template share its material";

    // Three steps make 0.375 s, short of the 0.5 s delay, and the fourth reaches it exactly.
    t.steps(3, 0.125);
    EXPECT_TRUE(pool.child(0)->activeSelf());
    t.step(0.125);
    EXPECT_FALSE(pool.child(0)->activeSelf()) << "put away after 0.5 s";
    EXPECT_FALSE(pool.child(1)->activeSelf());

    Platform::LogCapture log;
    component<GameHelper::SimpleDelayedPooling>("NoSparks").SpawnPrefab();
    EXPECT_TRUE(log.contains("SimpleDelayedPooling on NoSparks: no Prefab to spawn"));
    // Still two: effects that were put away remain children of the pool, and the spawn without a
    // prefab added none.
    EXPECT_EQ(pool.childCount(), 2u);
}

} // namespace
