/*
 * Loads animation content from fixture JSON files through the content library and checks a good
 * and a bad case. The first test instantiates a template and drives its animator with triggers and
 * stepped frames, so the animation server has to be installed in the test engine. The second
 * expects a controller that fails to load to say which file and which field is at fault.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/animation/spline.h"
#include "platform/content/content_library.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

class AnimationContentTest : public ::testing::Test {
protected:
    Testing::TestEngine t{{.contentFolder = VERKADO_TEST_DIR "/platform/animation/fixtures",
                           .content = true,
                           .servers = {.animation = true}}};
    // Bound from t, so it must stay declared after it: members are initialised in declaration
    // order.
    ContentLibrary& library = *t.runtime().content();
};

} // namespace

TEST_F(AnimationContentTest, TemplatesCarrySplinesAndAnimatorsWithTheirControllers) {
    auto crossing = library.templates().load("templates/Crossing.json");
    ASSERT_TRUE(crossing.ok()) << crossing.error().message;
    SceneObject* made = instantiate(crossing.value());
    ASSERT_NE(made, nullptr);

    const Spline* road = made->getComponent<Spline>();
    ASSERT_NE(road, nullptr);
    EXPECT_NEAR(road->length(), 2.0f, 1e-5f);

    Animator* light = made->findChild("Light")->getComponent<Animator>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->controller.path(), "assets/TrafficLight.json");
    EXPECT_TRUE(light->isInState("Red"));
    light->setTrigger("Green");
    t.step();
    EXPECT_TRUE(light->isInState("Green"));
    // Red is not reached directly. The trigger leads to Flash, and the 31 frames after that let
    // Flash run out and move on to Red without another trigger.
    light->setTrigger("Red");
    t.step();
    EXPECT_TRUE(light->isInState("Flash"));
    t.steps(31);
    EXPECT_TRUE(light->isInState("Red"));
}

TEST_F(AnimationContentTest, AMisspeltFieldOfAStateIsNamedWithItsPlace) {
    auto loaded = library.assets().load<AnimatorController>("assets/MisspeltController.json");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().message.find("assets/MisspeltController.json"), std::string::npos)
        << loaded.error().message;
    // The misspelling is the fixture's own key, so it must stay as it is here for the text to
    // match.
    EXPECT_NE(loaded.error().message.find("states[0].lenght: unknown field"), std::string::npos)
        << loaded.error().message;
}
