/*
 * Copies three kinds of source through Platform::instantiate: a tree built at run time, an object
 * placed in the loaded scene, and a template that belongs to no scene. The main rule is that a
 * reference into the copied tree moves to the copy, while one that leads out of it keeps its
 * object, so the tests compare addresses and not names. The rest covers where the copy stands when
 * its creation hooks run and what is logged for things that cannot be copied.
 */
#include <gtest/gtest.h>

#include "content_test_types.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

using namespace ContentTest;
using Platform::SceneObject;

namespace {

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override { engine.loadOrFail("Level1"); }
    Platform::TemplateRef carTemplate() { return engine.find("Manager").getComponent<Linker>()->spawn; }

    // GoogleTest builds a new fixture for each test, so objects added to this world never reach
    // another test.
    ContentEngine engine{fixtures()};
};

} // namespace

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointIntoItAndOthersStay) {
    // A tree built at run time: one reference into itself, one to an object outside it.
    SceneObject& manager = engine.find("Manager");
    SceneObject& original = engine.world().createObject("Spawner");
    SceneObject& part = engine.world().createObject("Part", &original);
    Marker* partMarker = part.addComponent<Marker>();
    Linker* linker = original.addComponent<Linker>();
    linker->target = &manager;
    // One entry lies inside the tree to be copied and one outside, so the same list must be
    // remapped entry by entry with its order kept.
    linker->chain = {&part, &manager};
    linker->marker = partMarker;

    SceneObject& first = Platform::instantiate(original);
    SceneObject& second = Platform::instantiate(original);
    for (SceneObject* copy : {&first, &second}) {
        const Linker& copied = *copy->getComponent<Linker>();
        SceneObject* copiedPart = copy->findChild("Part");
        ASSERT_NE(copiedPart, nullptr);
        EXPECT_EQ(copied.target.get(), &manager);
        ASSERT_EQ(copied.chain.size(), 2u);
        EXPECT_EQ(copied.chain[0].get(), copiedPart);
        EXPECT_EQ(copied.chain[1].get(), &manager);
        // This reference names a component, so finding the copied object is not enough: it must
        // lead to the Marker on the copied Part.
        EXPECT_EQ(copied.marker.get(), copiedPart->getComponent<Marker>());
        EXPECT_NE(copied.marker.get(), partMarker);
    }
    EXPECT_NE(first.findChild("Part"), second.findChild("Part"));
    EXPECT_EQ(linker->chain[0].get(), &part) << "the original is untouched";
}

TEST_F(InstantiateTest, CopiesEverySettingFieldAndFlagOfATemplate) {
    SceneObject& copy = Platform::instantiate(engine.find("Lanes/Lane2"));
    SceneObject* nearEnd = copy.findChild("NearEnd");
    ASSERT_NE(nearEnd, nullptr);
    EXPECT_EQ(nearEnd->tag(), "NearEnd");
    EXPECT_FALSE(nearEnd->activeSelf());
    EXPECT_EQ(copy.layer(), 8);
    EXPECT_EQ(nearEnd->getComponent<Marker>()->count, 11);
    EXPECT_FALSE(nearEnd->getComponent<Marker>()->enabled());
    EXPECT_EQ(copy.getComponent<Linker>()->target.get(), &engine.find("Manager"));
    EXPECT_EQ(copy.getComponent<Linker>()->marker.get(), nearEnd->getComponent<Marker>());

    // This overload returns a pointer because an empty template reference yields null, while the
    // one that takes an object returns a reference.
    SceneObject* car = Platform::instantiate(carTemplate());
    ASSERT_NE(car, nullptr);
    const Marker& marker = *car->getComponent<Marker>();
    EXPECT_EQ(car->tag(), "Vehicle");
    EXPECT_EQ(car->layer(), 9);
    EXPECT_EQ(car->transform().localScale(), glm::vec3(2.0f));
    EXPECT_FLOAT_EQ(marker.speed, 2.5f);
    EXPECT_FLOAT_EQ(marker.colour.w, 128.0f / 255.0f);
    EXPECT_EQ(marker.label, "unnamed") << "unset fields keep their defaults";
    // The template itself is in no scene, so the copy has to be put into the active one.
    EXPECT_EQ(car->scene(), &engine.activeScene());
}

TEST_F(InstantiateTest, CreationHooksRunInsideTheCallAtTheFinalPlacement) {
    SceneObject& parent = engine.find("Lanes/Lane1"); // at x = 1
    const glm::quat turn = Platform::Transform::fromEuler({0.0f, 90.0f, 0.0f});
    SceneObject* car = Platform::instantiate(carTemplate(), glm::vec3(5.0f, 0.0f, 0.0f), turn, &parent);
    ASSERT_NE(car, nullptr);
    // The recorded path and x show that the parent and position are already set when onCreated
    // runs; placing the copy afterwards would record other values.
    EXPECT_EQ(HookRecorder::calls, (std::vector<std::string>{"created Lanes/Lane1/Car 5.000000",
                                                             "enabled Lanes/Lane1/Car 5.000000"}));
    EXPECT_EQ(car->parent(), &parent);
    // The position passed in is in world space: 5 under a parent at 1 leaves a local x of 4.
    EXPECT_NEAR(car->transform().localPosition().x, 4.0f, 1e-5f);
    // The dot product of two equal unit quaternions is 1.
    EXPECT_NEAR(glm::dot(car->transform().rotation(), turn), 1.0f, 1e-5f);
    EXPECT_TRUE(car->activeInHierarchy());
}

TEST_F(InstantiateTest, WhatCannotBeCopiedIsLoggedNotLostSilently) {
    Platform::LogCapture log;
    SceneObject& original = engine.world().createObject("Odd");
    original.addComponent<Unregistered>();
    original.addComponent<Marker>()->count = 5;
    SceneObject& copy = Platform::instantiate(original);
    // The component is left out, yet the Marker added after it still arrives with its count of 5,
    // so one failure does not end the copying.
    EXPECT_EQ(copy.getComponent<Unregistered>(), nullptr);
    EXPECT_EQ(copy.getComponent<Marker>()->count, 5);
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("Copy of Odd: its component")) << log.lines().front().text;

    // Emptied so that the next message can only come from the call below.
    log.clear();
    EXPECT_EQ(Platform::instantiate(Platform::TemplateRef()), nullptr);
    EXPECT_TRUE(log.contains("Cannot instantiate an empty template reference"));
}
