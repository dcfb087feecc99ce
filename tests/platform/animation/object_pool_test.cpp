/*
 * Exercises the object pool: instances are spawned from a template, put away by despawn() and
 * handed out again for the same template. ObjectPool::current() gives the pool of the active
 * scene, or the surviving scene's when no level is active, and its instances live under the pool's
 * own object. A component that records its position on enabling shows whether placing came first.
 * Delayed despawns need the engine to step, as they count game time.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/object_pool.h"
#include "platform/content/content_library.h"
#include "platform/content/registry.h"
#include "platform/content/template_ref.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

// Remembers where its object stood each time it was enabled.
class Placed : public Component {
public:
    void onEnabled() override { enabledAt.push_back(transform().position()); }
    std::vector<glm::vec3> enabledAt;
};

// The w part comes first, so this is the identity.
const glm::quat noRotation{1, 0, 0, 0};

class ObjectPoolTest : public ::testing::Test {
protected:
    SceneObject& makeTemplate(const char* name) {
        SceneObject& root = t.world().createDetached(name);
        root.addComponent<Placed>();
        return root;
    }

    Testing::TestEngine t{{.content = true, .contentTypes = [](ComponentRegistry& types) {
                               types.addComponent<Placed>("Placed");
                           }}};
};

} // namespace

TEST_F(ObjectPoolTest, SpawnPlacesBeforeTheHooksAndReusesOnlyPutAwayInstancesOfTheSameTemplate) {
    SceneObject& car = makeTemplate("Car");
    SceneObject& bus = makeTemplate("Bus");
    ObjectPool& pool = ObjectPool::current();
    EXPECT_EQ(pool.object().name(), "ObjectPool");
    EXPECT_EQ(&ObjectPool::current(), &pool);

    SceneObject& first = pool.spawn(car, {1, 0, 0}, noRotation);
    EXPECT_EQ(first.parent(), &pool.object());
    EXPECT_TRUE(first.activeInHierarchy());
    // A single entry at the spawn position shows that the instance was placed before it was
    // enabled, and enabled just once.
    EXPECT_EQ(first.getComponent<Placed>()->enabledAt, std::vector<glm::vec3>{glm::vec3(1, 0, 0)});

    SceneObject& second = pool.spawn(car, {2, 0, 0}, noRotation); // the first is still in use
    EXPECT_NE(&second, &first);
    pool.despawn(first);
    EXPECT_FALSE(first.activeSelf());
    // An instance of Car is free at this point, yet a Bus must not receive it.
    EXPECT_NE(&pool.spawn(bus, {0, 0, 0}, noRotation), &first); // another template

    const glm::quat turned = Transform::fromEuler({0, 90, 0});
    SceneObject& again = pool.spawn(car, {3, 0, 0}, turned);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.getComponent<Placed>()->enabledAt.back(), glm::vec3(3, 0, 0));
    // The dot product of two equal unit quaternions is 1, which allows for rounding where an exact
    // comparison would not.
    EXPECT_NEAR(glm::dot(again.transform().rotation(), turned), 1.0f, 1e-5f);

    // Hidden by the game while in use is not put away.
    second.setActive(false);
    SceneObject& third = pool.spawn(car, {4, 0, 0}, noRotation);
    EXPECT_NE(&third, &second);
    // The four are the reused first car, the second, the bus and the third. Reuse added no child.
    EXPECT_EQ(pool.object().childCount(), 4u);
}

TEST_F(ObjectPoolTest, ADelayedDespawnWaitsInGameTimeAndIsDroppedIfTheInstanceWasReusedMeanwhile) {
    SceneObject& pulse = makeTemplate("Pulse");
    ObjectPool& pool = ObjectPool::current();
    SceneObject& effect = pool.spawn(pulse, {0, 0, 0}, noRotation);
    pool.despawn(effect, 1.0f);
    // With time standing still, 120 steps bring the despawn no closer. Once time runs again, the
    // full second is still to wait.
    t.engine().time().setTimeScale(0.0f);
    t.steps(120);
    EXPECT_TRUE(effect.activeSelf());
    t.engine().time().setTimeScale(1.0f);
    t.steps(50);
    EXPECT_TRUE(effect.activeSelf());
    t.steps(15);
    EXPECT_FALSE(effect.activeSelf());

    // Put away and spawned again before the late despawn comes due: the new use is left alone.
    SceneObject& reused = pool.spawn(pulse, {0, 0, 0}, noRotation);
    ASSERT_EQ(&reused, &effect);
    // The late despawn belongs to this use. The immediate one ends the use, and the spawn after it
    // begins another on the same object, which the late one must not cut short.
    pool.despawn(reused, 0.5f);
    pool.despawn(reused);
    pool.spawn(pulse, {0, 0, 0}, noRotation);
    t.steps(60);
    EXPECT_TRUE(effect.activeSelf());
}

TEST_F(ObjectPoolTest, SpawnsFromTemplateReferencesAndLogsAnEmptyOne) {
    SceneObject& root = makeTemplate("Key");
    const TemplateRef key(std::make_shared<TemplateSlot>(TemplateSlot{"templates/Key.json", &root}));
    ObjectPool& pool = ObjectPool::current();
    SceneObject* made = pool.spawn(key, {0, 1, 0}, noRotation);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Key");
    pool.despawn(*made);
    // A reference and the template object it points to share their instances, so the one put away
    // above comes back.
    EXPECT_EQ(pool.spawn(root, {0, 0, 0}, noRotation).handle(), made->handle()); // the same template

    LogCapture log;
    // Spawning from a reference returns a pointer, since an empty reference yields null; spawning
    // from an object returns a reference.
    EXPECT_EQ(pool.spawn(TemplateRef(), {0, 0, 0}, noRotation), nullptr);
    EXPECT_TRUE(log.contains("ObjectPool cannot spawn an empty template reference"));
}

TEST_F(ObjectPoolTest, EachSceneHasItsOwnPoolAndItsInstancesGoWithIt) {
    SceneObject& car = makeTemplate("Car");
    ObjectPool& surviving = ObjectPool::current();
    Scene& level = t.world().addScene("Level1", "scenes/Level1.json", 1);
    t.world().loadScene(level);
    // Which pool is current follows the active scene, so the level needs to be active before the
    // pool is asked for.
    t.world().setActiveScene(&level);
    ObjectPool& pool = ObjectPool::current();
    EXPECT_NE(&pool, &surviving);
    EXPECT_EQ(pool.object().scene(), &level);

    SceneObject& instance = pool.spawn(car, {0, 0, 0}, noRotation);
    SceneObject& carrier = t.world().createObject("Carrier");
    instance.setParent(&carrier); // taken elsewhere while in use
    pool.despawn(instance);
    // Despawning brings the instance back under the pool, so it no longer depends on the carrier's
    // life.
    EXPECT_EQ(instance.parent(), &pool.object());

    // Unloading destroys the instance, and the plain C++ reference to it must not be used
    // afterwards. This one can be tested and turns false.
    const ObjectRef kept(&instance);
    t.world().unloadScene(level);
    EXPECT_FALSE(kept);
    EXPECT_EQ(&ObjectPool::current(), &surviving);
}

TEST_F(ObjectPoolTest, DespawningWhatThePoolDidNotSpawnOnlyDeactivatesIt) {
    LogCapture log;
    SceneObject& stray = t.world().createObject("Stray");
    ObjectPool& pool = ObjectPool::current();
    pool.despawn(stray);
    EXPECT_FALSE(stray.activeSelf());
    EXPECT_TRUE(log.contains("ObjectPool of SurviveSceneLoads did not spawn Stray; it is only deactivated"));

    stray.setActive(true);
    // A stray object can be despawned with a delay too, and gives a second warning, hence the
    // count of 2.
    pool.despawn(stray, 0.1f);
    t.steps(10);
    EXPECT_FALSE(stray.activeSelf());
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}
