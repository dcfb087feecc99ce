/*
 * Checks two kinds of singleton component that differ in how an instance comes about. One reports
 * the component created last, or null, while the other finds one in the scenes or makes it on
 * demand, on an object that survives scene loads. Both are reached through static calls, so the
 * tests also check that what they hold does not outlast the component or its engine.
 */
#include <gtest/gtest.h>

#include "foundation/global_singleton.h"
#include "foundation/plain_scenes.h"
#include "foundation/singleton.h"
#include "platform/core/log.h"
#include "platform/core/refs.h"

namespace SingletonTesting {

class SceneManager : public GameHelper::Singleton<SceneManager> {};

// The unqualified name is a different template from the GameHelper one above: its GetInstance()
// can make the component itself.
class GlobalManager : public Singleton<GlobalManager> {
public:
    // Counts the creation hook, so a test can tell that making the instance ran it once.
    int created = 0;
    void onCreated() override { ++created; }
};

class SingletonTest : public ::testing::Test, protected FoundationTesting::SceneFixture {};

TEST_F(SingletonTest, InstanceIsTheComponentCreatedLastAndNullOnceItIsDestroyed) {
    EXPECT_EQ(SceneManager::Instance(), nullptr);
    SceneManager* first = t.world().createObject("first").addComponent<SceneManager>();
    EXPECT_EQ(SceneManager::Instance(), first);
    SceneManager* second = t.world().createObject("second").addComponent<SceneManager>();
    EXPECT_EQ(SceneManager::Instance(), second);

    // The first component is still alive here, so null shows that Instance() does not search the
    // world for another.
    t.world().destroy(second->object());
    EXPECT_EQ(SceneManager::Instance(), nullptr) << "not left pointing at the one being destroyed";
    t.step();
    EXPECT_EQ(SceneManager::Instance(), nullptr) << "and not brought back to the older one either";
}

TEST_F(SingletonTest, InstanceFollowsAComponentCreatedLaterByASceneObjectBecomingActive) {
    Platform::SceneObject& inactive = t.world().createObject("inactive");
    inactive.setActive(false);
    // Adding to an inactive object gives a valid pointer at once but puts creation off, so the
    // component exists before Instance() knows of it.
    SceneManager* manager = inactive.addComponent<SceneManager>();
    EXPECT_EQ(SceneManager::Instance(), nullptr) << "created only once its object is active";
    inactive.setActive(true);
    EXPECT_EQ(SceneManager::Instance(), manager);
}

TEST_F(SingletonTest, GetInstanceWithoutOneMakesOneNamedAfterTheTypeThatSurvivesSceneLoads) {
    GlobalManager* made = GlobalManager::GetInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), "SingletonTesting::GlobalManager");
    EXPECT_EQ(made->created, 1);
    EXPECT_TRUE(made->object().survivesSceneLoads());
    EXPECT_EQ(GlobalManager::GetInstance(), made);

    // A Ref tells whether the component itself lived on, where a raw pointer would keep its value
    // even after destruction.
    const Platform::Ref<GlobalManager> kept = made;
    load(1);
    t.step();
    EXPECT_EQ(kept.get(), made);
    EXPECT_EQ(GlobalManager::GetInstance(), made);
    EXPECT_EQ(t.world().findAllActive<GlobalManager>().size(), 1u);
}

TEST_F(SingletonTest, NeitherInstanceOutlivesItsEngine) {
    SceneManager* manager = t.world().createObject("manager").addComponent<SceneManager>();
    GlobalManager* global = GlobalManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(global, nullptr);
    t.restart();
    t.world().createObject("other").addComponent<Platform::Component>(); // takes the old manager's slot
    EXPECT_EQ(SceneManager::Instance(), nullptr);
    EXPECT_NE(GlobalManager::GetInstance(), nullptr) << "a fresh one in the new world";
    // The serial tells the new world from the old one, even if an address or a slot is used again.
    EXPECT_EQ(GlobalManager::GetInstance()->object().world().serial(), t.world().serial());
}

TEST_F(SingletonTest, GetInstanceStoresTheOneFoundInTheSceneWithoutMakingItSurvive) {
    GlobalManager* placed = t.world().createObject("placed").addComponent<GlobalManager>();
    EXPECT_EQ(GlobalManager::GetInstance(), placed);
    EXPECT_FALSE(placed->object().survivesSceneLoads());

    load(1);
    // The load took the placed object away, so this call finds none and has to make a new one.
    GlobalManager* replacement = GlobalManager::GetInstance();
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement->object().name(), "placed") << "the found one went with its scene";
}

TEST_F(SingletonTest, GetInstanceWithTwoInTheScenesLogsTheErrorAndStoresNothing) {
    t.world().createObject("one").addComponent<GlobalManager>();
    t.world().createObject("two").addComponent<GlobalManager>();
    Platform::LogCapture log;
    GlobalManager* result = nullptr;
    // In a debug build the statement runs in a child process that has to die with this message, so
    // this process sees neither the result nor the log lines. With NDEBUG it simply runs here,
    // which is why the checks below are compiled only then.
    EXPECT_DEBUG_DEATH(result = GlobalManager::GetInstance(), "More than 1 instance of singleton class!");
#ifdef NDEBUG
    EXPECT_EQ(result, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Platform::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "More than 1 instance of singleton class!");
    EXPECT_EQ(t.world().findAllActive<GlobalManager>().size(), 2u) << "no third one is made";
#endif
}

} // namespace SingletonTesting
