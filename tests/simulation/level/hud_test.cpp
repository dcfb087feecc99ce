/*
 * Checks the texts, the score bar and the pulse effects of the HUD in a loaded level. HudStartTest
 * leaves the loading to its tests, so that progress can be set up beforehand, while HudTest starts
 * with the level loaded. The bar has two values: the fill asked for, which InGameUIManager answers
 * at once, and the one its image shows, which follows over the next frames.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "localization/localization_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "progress/game_progress.h"
#include "simulation/hud/effects_manager.h"
#include "simulation/hud/in_game_ui_manager.h"
#include "simulation/level/level_fixture.h"

namespace {

using Verkado::EffectsManager;
using Verkado::InGameUIManager;

// The HUD of a level before its scene is loaded.
class HudStartTest : public LevelTesting::LevelFixture {
protected:
    const std::string& text(const std::string& path) { return component<Platform::Text>(path).text; }
    float fill() { return component<Platform::UiImage>("HUD/Bar").fillAmount; }
};

TEST_F(HudStartTest, TheFirstFrameNamesTheCityAndTheLevelAndEmptiesTheBar) {
    load("Level");
    EXPECT_EQ(text("HUD/City"), LocalizationManager::GetMessage("TestTown"));
    // Level numbers shown to the player start at 1, so index 0 reads as 1.
    EXPECT_EQ(text("HUD/Level"), LocalizationManager::GetMessage("LEVEL") + " 1");
    EXPECT_EQ(fill(), 0.0f);
    // The level controller's first score of 0 does not shrink the bar.
    EXPECT_TRUE(component<Platform::Animator>("HUD/Bar").isInState("Progress_Gain"));
}

TEST_F(HudStartTest, ReplayedLevelsTakeTheirCityFromTheParametersAndKeepCountingLevels) {
    // The progress is loaded first and the play-through count set after it, so that the load
    // cannot overwrite the count.
    Verkado::SavedData::GameProgress::Load(4, false);
    Verkado::SavedData::GameProgress::s_noOfPlayThroughs = 2;
    load("Level");
    // Level index 0 of a build of 5 scenes, second replay: entry (0 + 1 * 5) mod 3.
    EXPECT_EQ(text("HUD/City"), "Cedar");
    // The number keeps growing over replays, 0 + 1 + 2 × (5 − 1) = 9, while the city wraps round
    // its list: 5 mod 3 = 2, the third entry.
    EXPECT_EQ(text("HUD/Level"), LocalizationManager::GetMessage("LEVEL") + " 9");
}

class HudTest : public LevelTesting::LevelFixture {
protected:
    HudTest() { load("Level"); }
    Platform::Animator& bar() { return component<Platform::Animator>("HUD/Bar"); }
    // The pulses spawned so far, under the scene's pool.
    std::vector<Platform::SceneObject*> pulses() {
        // Stays empty while the scene has no pool yet. The name check leaves out other pooled
        // objects.
        std::vector<Platform::SceneObject*> found;
        if (Platform::SceneObject* pool = t.world().activeScene()->findRoot("ObjectPool")) {
            for (Platform::SceneObject* child : pool->children()) {
                if (child->name().starts_with("Pulse")) {
                    found.push_back(child);
                }
            }
        }
        return found;
    }
};

TEST_F(HudTest, TheBarPlaysGainUnlessItsFillShrinks) {
    InGameUIManager& hud = *InGameUIManager::Instance();
    hud.ChangeScoreFillAmount(0.5f);
    EXPECT_TRUE(bar().isInState("Progress_Gain"));
    hud.ChangeScoreFillAmount(0.25f);
    EXPECT_TRUE(bar().isInState("Progress_Lose"));
    // An unchanged fill is not a shrinking one, so the bar goes from losing back to gaining.
    hud.ChangeScoreFillAmount(0.25f);
    EXPECT_TRUE(bar().isInState("Progress_Gain"));
    // This is the requested fill, already 0.25 although no frame has run to move the image.
    EXPECT_EQ(hud.ScoreFillAmount(), 0.25f);
}

// The bar moves to a new fill over a few frames, and lands on it exactly.
TEST_F(HudTest, TheBarEasesToANewFill) {
    InGameUIManager& hud = *InGameUIManager::Instance();
    auto& image = component<Platform::UiImage>("HUD/Bar");
    hud.ChangeScoreFillAmount(0.5f);
    // After a single frame the image has to lie strictly between the old and the new fill, which
    // rules out a jump.
    t.step();
    EXPECT_GT(image.fillAmount, 0.0f);
    EXPECT_LT(image.fillAmount, 0.5f);
    t.steps(60);
    // An exact comparison: the easing has to end on the target itself and not merely come close to
    // it.
    EXPECT_EQ(image.fillAmount, 0.5f);
    EXPECT_EQ(hud.ScoreFillAmount(), 0.5f);
}

TEST_F(HudTest, HidingTheHudStopsItsCanvasAndKeepsItsElements) {
    InGameUIManager& hud = *InGameUIManager::Instance();
    auto& canvas = component<Platform::Canvas>("HUD");
    hud.DeactivateUI();
    EXPECT_FALSE(canvas.enabled());
    // Hiding disables the canvas component and leaves the objects below it active, so showing the
    // HUD again needs no rebuilding.
    EXPECT_TRUE(object("HUD/Bar").activeInHierarchy());
    hud.ActivateUI();
    EXPECT_TRUE(canvas.enabled());
}

TEST_F(HudTest, APulseLiesFlatJustAboveThePlaceForOneSecondOfGameTime) {
    EffectsManager::Instance()->CreatePulse({1.0f, 0.0f, 2.0f}, false);
    ASSERT_EQ(pulses().size(), 1u);
    Platform::SceneObject& pulse = *pulses().front();
    // Finding the prefix at position 0 means the name starts with it; whatever follows it does not
    // matter. The flag false gives the red pulse.
    EXPECT_EQ(pulse.name().rfind("PulseRed", 0), 0u);
    // Raised by 0.13 in y above the given place.
    EXPECT_NEAR(glm::distance(pulse.transform().position(), glm::vec3(1.0f, 0.13f, 2.0f)), 0.0f, 1e-6f);
    const glm::vec3 up = pulse.transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    // Its up axis lies along the road: a turn of -90 degrees about x.
    EXPECT_NEAR(glm::distance(up, glm::vec3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-5f);

    // Paused, the pulse stays however long it waits.
    t.engine().time().setTimeScale(0.0f);
    step(100);
    EXPECT_TRUE(pulse.activeSelf());
    t.engine().time().setTimeScale(1.0f);
    // The pulse outlives 45 frames of running time and is gone after 55, so the 100 paused frames
    // were not counted.
    step(45);
    EXPECT_TRUE(pulse.activeSelf());
    step(10);
    EXPECT_FALSE(pulse.activeSelf());

    // The flag true gives a green pulse, added to the pool after the red one and therefore found
    // at the back.
    EffectsManager::Instance()->CreatePulse({0.0f, 0.0f, 0.0f}, true);
    EXPECT_EQ(pulses().back()->name().rfind("PulseGreen", 0), 0u);
}

} // namespace
