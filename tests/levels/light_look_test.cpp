/*
 * Each test loads Level2 into a fresh engine, steps its frames by hand and reads back which lamp
 * objects are active under the lights' heads. A test calls load first, because the engine and the
 * scripted pointer exist only after it. The state then changes through the pointer's press or
 * through a click on the options window's switch, and lit turns what is shown into lamp names to
 * compare.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/common/level_outcome.h"
#include "foundation/color_blind_lights.h"
#include "platform/core/input.h"
#include "platform/core/preferences.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "progress/game_progress.h"
#include "simulation/game_runtime_options.h"
#include "simulation/lights/traffic_light.h"
#include "simulation/lights/traffic_light_lamps.h"
#include "support/test_engine.h"
#include "ui/options_menu.h"
#include "ui/toggle_button.h"
#include "ui/window_factory.h"

// How the shipped lights show their state: the lit lamp of each set, the colour-blind set by
// preference, and a hold seen on every light at once.
namespace {

// Holds the primary pointer down from the frame it is told to.
class HeldPointer : public Platform::InputSource {
public:
    bool held = false;
    void poll(Platform::Input& input, const Platform::Time&) override {
        // The press is sent once, on the first poll after held is set. Nothing here releases it,
        // so clearing held later does not lift the pointer.
        if (held && !down_) {
            input.press({540.0f, 960.0f});
            down_ = true;
        }
    }

private:
    bool down_ = false;
};

class LightLook : public testing::Test {
protected:
    // Level2: two lights, on two avenues.
    void load(bool colorBlind) {
        Verkado::SavedData::GameProgress::Unload();
        engine_ = std::make_unique<Testing::TestEngine>(Verkado::gameRuntimeOptions(VERKADO_CONTENT_DIR));
        // The preference is stored before the scene loads, so the lights start with it already in
        // place. With false nothing is written and the lights run on the default.
        if (colorBlind) {
            engine_->engine().preferences().setInt(GameHelper::ColorBlindLights::preference, 1);
        }
        // The engine takes over the source, so pointer_ only borrows it and is valid until engine_
        // is reset or load runs again.
        pointer_ = &engine_->engine().install(std::make_unique<HeldPointer>());
        ASSERT_TRUE(engine_->runtime().loadScene("Level2").ok());
        engine_->steps(2);
    }
    ~LightLook() override {
        // The engine goes first, so no scene is still running when the progress is unloaded.
        engine_.reset();
        Verkado::SavedData::GameProgress::Unload();
    }

    std::vector<Verkado::TrafficLight*> lights() const {
        return engine_->world().findAllActive<Verkado::TrafficLight>();
    }
    // The names of the lit lamps of one light's head, in the set shown.
    static std::vector<std::string> lit(const Verkado::TrafficLight& light) {
        std::vector<std::string> names;
        // Both sets are searched and a hidden or absent one adds nothing, so a result of exactly
        // one name also proves that the other set shows no lit lamp.
        for (const char* set : {"Pole/Head/Lamps", "Pole/Head/ShapeLamps"}) {
            const Platform::SceneObject* lamps = light.object().findChild(set);
            if (lamps == nullptr || !lamps->activeInHierarchy()) {
                continue;
            }
            for (const Platform::SceneObject* lamp : lamps->children()) {
                if (lamp->activeInHierarchy()) {
                    names.push_back(lamp->name());
                }
            }
        }
        return names;
    }

    std::unique_ptr<Testing::TestEngine> engine_;
    HeldPointer* pointer_ = nullptr;
};

TEST_F(LightLook, RoundLampsShowRedUntilTheHoldTurnsEveryLightGreenInOneFrame) {
    load(false);
    // The loops below would pass on an empty list without checking anything, so the count is
    // settled first.
    ASSERT_EQ(lights().size(), 2u);
    for (const Verkado::TrafficLight* light : lights()) {
        EXPECT_EQ(lit(*light), std::vector<std::string>{"LampRed"}) << light->object().path();
        EXPECT_TRUE(light->object().findChild("StopLineRed")->activeInHierarchy());
    }
    ASSERT_TRUE(App::startLevel());
    engine_->steps(60); // past the input delay after the start
    pointer_->held = true;
    engine_->step(); // the press; the hold counts from the next frame on
    // Red here and green after one more step pins the change to a single frame for both lights.
    for (const Verkado::TrafficLight* light : lights()) {
        EXPECT_EQ(lit(*light), std::vector<std::string>{"LampRed"}) << light->object().path();
    }
    engine_->step();
    for (const Verkado::TrafficLight* light : lights()) {
        EXPECT_EQ(lit(*light), std::vector<std::string>{"LampGreen"}) << light->object().path();
        EXPECT_TRUE(light->object().findChild("StopLineGreen")->activeInHierarchy());
        EXPECT_FALSE(light->object().findChild("StopLineRed")->activeInHierarchy());
    }
}

TEST_F(LightLook, TheColourBlindPreferenceShowsTheShapedLamps) {
    load(true);
    for (const Verkado::TrafficLight* light : lights()) {
        EXPECT_EQ(lit(*light), std::vector<std::string>{"ShapeRed"}) << light->object().path();
        EXPECT_TRUE(light->getComponent<Verkado::TrafficLightLamps>()->ShowsColorBlindLamps());
    }
}

TEST_F(LightLook, TheOptionsSwitchChangesEveryLightInTheSameFrameAndIsKeptForTheNextRun) {
    load(false);
    OptionsMenu* options = WindowFactory::CreateAndShowOptionMenu();
    ASSERT_NE(options, nullptr);
    engine_->step();
    Platform::Button& colorBlindSwitch = *options->m_colorBlindButton->m_button.get();
    Platform::Preferences& preferences = engine_->engine().preferences();
    // The switch starts off because load(false) left the preference unset, so the first click must
    // give true and the second false.
    for (const bool colorBlind : {true, false}) {
        colorBlindSwitch.click();
        // No frame is stepped after the click, so the lamps must have changed within the click
        // itself.
        for (const Verkado::TrafficLight* light : lights()) {
            EXPECT_EQ(lit(*light), std::vector<std::string>{colorBlind ? "ShapeRed" : "LampRed"})
                << light->object().path();
        }
        EXPECT_EQ(options->m_colorBlindButton->GetState(), colorBlind);
        // Reloading first makes the read show what was stored, not just what is in memory. The
        // fallback of -1 matches neither 1 nor 0, so a missing entry fails in both rounds.
        preferences.reload();
        EXPECT_EQ(preferences.getInt(GameHelper::ColorBlindLights::preference, -1), colorBlind ? 1 : 0);
    }
}

} // namespace
