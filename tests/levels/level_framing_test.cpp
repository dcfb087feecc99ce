#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "level_screens.h"
#include "platform/core/input.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/physics/box_collider.h"
#include "progress/game_progress.h"
#include "shipped_levels.h"
#include "simulation/cars/cars.h"
#include "simulation/game_runtime_options.h"
#include "simulation/lights/traffic_light.h"
#include "support/test_engine.h"

// How a shipped level looks on the screens it is played on, measured in the main camera's frame as
// the renderer draws it: the cars at its crossings, the lit lamps of its lights and where the lights
// stand on screen.
namespace {

// A car at a crossing spans at least this share of a 9:16 screen's width (its longer side on screen).
constexpr float carShareGoal = 0.06f;
// A lit lamp spans at least this share of the screen's width, glow not counted.
constexpr float lampShareGoal = 0.018f;
// Cars this close to a light (horizontally) are at its crossing.
constexpr float crossingReach = 0.6f;
using LevelTesting::framedScreen;
using LevelTesting::hudShare;
using LevelTesting::otherScreens;
using LevelTesting::Screen;

struct Extent {
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    void add(const glm::vec3& screen) {
        low = glm::min(low, glm::vec2(screen));
        high = glm::max(high, glm::vec2(screen));
    }
    float longer() const { return std::max(high.x - low.x, high.y - low.y); }
    float across() const { return high.x - low.x; }
};

// The on-screen extent of a box of the given size centred on the object, in the object's frame.
Extent boxOnScreen(const Platform::Camera& camera, const Platform::Transform& placed, const glm::vec3& size) {
    Extent extent;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
        extent.add(camera.worldToScreenPoint(placed.transformPoint(sign * size)));
    }
    return extent;
}

class LevelFraming : public testing::TestWithParam<std::string> {
protected:
    // The level on a screen of that size, a few seconds in: cars have reached its crossings.
    void play(const Screen& screen, double seconds) {
        engine_.reset();
        Verkado::SavedData::GameProgress::Unload();
        engine_ = std::make_unique<Testing::TestEngine>(Verkado::gameRuntimeOptions(VERKADO_CONTENT_DIR));
        engine_->engine().screen() = Platform::Screen{screen.width, screen.height};
        ASSERT_TRUE(engine_->runtime().loadScene(GetParam()).ok());
        engine_->steps(static_cast<int>(seconds * 60.0));
    }
    ~LevelFraming() override {
        engine_.reset();
        Verkado::SavedData::GameProgress::Unload();
    }

    std::vector<Verkado::TrafficLight*> lights() const {
        return engine_->world().findAllActive<Verkado::TrafficLight>();
    }

    // Where each light's lane stops, on screen: x and y as shares of the screen, y from the top.
    void expectLightsInView(const Screen& screen) {
        const Platform::Camera* camera = Platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        for (const Verkado::TrafficLight* light : lights()) {
            const glm::vec3 at = camera->worldToScreenPoint(light->StopPosition->transform().position());
            const float x = at.x / static_cast<float>(screen.width);
            const float fromTop = 1.0f - at.y / static_cast<float>(screen.height);
            EXPECT_TRUE(x > 0.05f && x < 0.95f && fromTop > hudShare && fromTop < 0.95f)
                << GetParam() << " on " << screen.name << ": " << light->object().path()
                << " stops its lane at (" << x << ", " << fromTop
                << ") of the screen, off it or under the HUD";
        }
    }

    std::unique_ptr<Testing::TestEngine> engine_;
};

// On the phone the level is framed for, every car near a light is large enough to read and every light's
// lit lamp stands out; a level with no car at its crossings a few seconds in fails too.
TEST_P(LevelFraming, CarsAtTheCrossingsAndLitLampsAreLargeEnough) {
    play(framedScreen, 10.0);
    const Platform::Camera* camera = Platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float width = static_cast<float>(framedScreen.width);
    int measured = 0;
    for (const Verkado::Cars* car : engine_->world().findAllActive<Verkado::Cars>()) {
        const glm::vec3 at = car->transform().position();
        const bool atACrossing = std::ranges::any_of(lights(), [&](const Verkado::TrafficLight* light) {
            const glm::vec3 stop = light->transform().position();
            return glm::length(glm::vec2(at.x - stop.x, at.z - stop.z)) < crossingReach;
        });
        const auto* body = car->getComponent<Platform::BoxCollider>();
        if (!atACrossing || body == nullptr) {
            continue;
        }
        ++measured;
        const float share = boxOnScreen(*camera, car->transform(), body->size()).longer() / width;
        EXPECT_GE(share, carShareGoal)
            << GetParam() << ": " << car->object().path() << " at (" << at.x << ", " << at.z << ") spans "
            << share * 100.0f << " % of the screen's width";
    }
    EXPECT_GT(measured, 0) << GetParam() << ": no car near a light to measure";
    for (const Verkado::TrafficLight* light : lights()) {
        const Platform::SceneObject* lamp = light->object().findChild("Pole/Head/Lamps/LampRed");
        ASSERT_NE(lamp, nullptr) << light->object().path() << " has no red lamp";
        ASSERT_TRUE(lamp->activeInHierarchy())
            << light->object().path() << ": its red lamp is not lit at red";
        const float share = boxOnScreen(*camera, lamp->transform(), {1.0f, 1.0f, 0.0f}).across() / width;
        EXPECT_GE(share, lampShareGoal) << GetParam() << ": the lit lamp of " << light->object().path()
                                        << " spans " << share * 100.0f << " % of the screen's width";
    }
    expectLightsInView(framedScreen);
}

// Taller, wider and landscape screens keep every light's crossing on screen and clear of the HUD.
TEST_P(LevelFraming, EveryLightStaysInViewOnOtherScreens) {
    for (const Screen& screen : otherScreens) {
        play(screen, 0.1);
        expectLightsInView(screen);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelFraming, testing::ValuesIn(LevelTesting::shippedLevels()),
                         [](const testing::TestParamInfo<std::string>& level) { return level.param; });

} // namespace
