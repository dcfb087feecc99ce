#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "app/common/lane_course.h"
#include "level_screens.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/camera.h"
#include "progress/game_progress.h"
#include "shipped_levels.h"
#include "simulation/game_runtime_options.h"
#include "simulation/lanes/path.h"
#include "simulation/lights/traffic_light.h"
#include "support/test_engine.h"

// Whether a player sees every car coming, measured in the main camera's frame as the renderer draws
// it. Each lane is followed along its course, a hundredth of a unit at a time:
// - a car shows when its front reaches the first course point on screen below the HUD;
// - it can reach a crossing at the first course point where it would touch a car of another lane at
//   the same height (their courses closer than `touching`), or, on a counting lane, at the stop
//   position of the first of its lights;
// - from one to the other it drives at the fastest its lane's cars drive.
namespace {

using LevelTesting::Screen;

// A car's front is this close to the middle of a crossing car's lane when the two touch: half a car's
// width, and as much again for the crossing car's corners.
constexpr float touching = 0.05f;
constexpr float sameHeight = 0.1f;
// Every car is on screen at least this long before it can reach a crossing.
constexpr double warningGoal = 1.5;
// The points of a car as it spawns, in its lane's direction from the lane's start: its back and front
// with some room, at the road and at its roof.
constexpr float spawnBack = -0.07f;
constexpr float spawnFront = 0.07f;
constexpr float roofHeight = 0.07f;

struct Lane {
    const Verkado::Path* path = nullptr;
    App::LaneCourse course;
};

class LaneApproach : public testing::TestWithParam<std::string> {
protected:
    void load(const Screen& screen) {
        engine_.reset();
        Verkado::SavedData::GameProgress::Unload();
        engine_ = std::make_unique<Testing::TestEngine>(Verkado::gameRuntimeOptions(VERKADO_CONTENT_DIR));
        engine_->engine().screen() = Platform::Screen{screen.width, screen.height};
        ASSERT_TRUE(engine_->runtime().loadScene(GetParam()).ok());
        // The camera fits itself to the screen in its first frame.
        engine_->steps(2);
        camera_ = Platform::Camera::main();
        ASSERT_NE(camera_, nullptr);
        lanes_.clear();
        for (const Verkado::Path* path : engine_->world().findAllActive<Verkado::Path>()) {
            lanes_.push_back({path, App::traceCourse(*path)});
        }
    }
    ~LaneApproach() override {
        engine_.reset();
        Verkado::SavedData::GameProgress::Unload();
    }

    bool onScreen(const Screen& screen, const glm::vec3& world, float topShare) const {
        const glm::vec3 at = camera_->worldToScreenPoint(world);
        return at.z > 0.0f && at.x >= 0.0f && at.x <= static_cast<float>(screen.width) && at.y >= 0.0f &&
               at.y <= static_cast<float>(screen.height) * (1.0f - topShare);
    }

    // The first point of the lane's course where its car meets another lane's, if any.
    std::optional<std::size_t> firstConflict(const Lane& lane) const {
        for (std::size_t i = 0; i < lane.course.points.size(); ++i) {
            const glm::vec3& p = lane.course.points[i];
            for (const Lane& other : lanes_) {
                if (other.path == lane.path) {
                    continue;
                }
                for (const glm::vec3& q : other.course.points) {
                    if (std::abs(p.y - q.y) < sameHeight && std::hypot(p.x - q.x, p.z - q.z) < touching) {
                        return i;
                    }
                }
            }
        }
        return std::nullopt;
    }

    // Where the first of a counting lane's lights stops its cars.
    std::optional<std::size_t> firstStop(const Lane& lane) const {
        std::optional<std::size_t> first;
        for (const Verkado::TrafficLight* light : engine_->world().findAllActive<Verkado::TrafficLight>()) {
            if (!lane.path->CountPoint || !light->PertainsTo(lane.path) ||
                light->StopPosition.get() == nullptr) {
                continue;
            }
            const glm::vec3 stop = light->StopPosition->transform().position();
            std::size_t nearest = 0;
            for (std::size_t i = 1; i < lane.course.points.size(); ++i) {
                if (glm::distance(lane.course.points[i], stop) <
                    glm::distance(lane.course.points[nearest], stop)) {
                    nearest = i;
                }
            }
            if (!first || nearest < *first) {
                first = nearest;
            }
        }
        return first;
    }

    std::unique_ptr<Testing::TestEngine> engine_;
    const Platform::Camera* camera_ = nullptr;
    std::vector<Lane> lanes_;
};

// On the phone the levels are framed for, every lane's cars show long enough before their first
// crossing for a player to see them and let go.
TEST_P(LaneApproach, EveryCarShowsLongEnoughBeforeItsFirstCrossing) {
    load(LevelTesting::framedScreen);
    for (const Lane& lane : lanes_) {
        const std::optional<std::size_t> conflict = firstConflict(lane);
        const std::optional<std::size_t> stop = firstStop(lane);
        if (!conflict && !stop) {
            continue; // it crosses nothing: a bridge lane
        }
        const std::size_t reach = conflict && stop ? std::min(*conflict, *stop)
                                  : conflict       ? *conflict
                                                   : *stop;
        std::optional<std::size_t> shown;
        for (std::size_t i = 0; i < lane.course.points.size() && !shown; ++i) {
            if (onScreen(LevelTesting::framedScreen, lane.course.points[i], LevelTesting::hudShare)) {
                shown = i;
            }
        }
        ASSERT_TRUE(shown) << GetParam() << ": " << lane.path->object().path() << " is never on screen";
        const double seconds = (static_cast<double>(reach) - static_cast<double>(*shown)) *
                               App::LaneCourse::spacing / lane.path->CarSpeed();
        EXPECT_GE(seconds, warningGoal) << GetParam() << ": cars of " << lane.path->object().path()
                                        << " show " << seconds << " s before their first crossing";
    }
}

// On every screen the levels are played on, cars appear off screen, never in view.
TEST_P(LaneApproach, CarsAppearOffScreen) {
    std::vector<Screen> screens = LevelTesting::otherScreens;
    screens.push_back(LevelTesting::framedScreen);
    for (const Screen& screen : screens) {
        load(screen);
        for (const Lane& lane : lanes_) {
            if (lane.course.points.size() < 2) {
                continue; // the level check reports a lane without its geometry
            }
            const glm::vec3 start = lane.course.points.front();
            const glm::vec3 direction = glm::normalize(lane.course.points[1] - start);
            bool seen = false;
            for (const float along : {spawnBack, spawnFront}) {
                for (const float height : {0.0f, roofHeight}) {
                    seen = seen ||
                           onScreen(screen, start + direction * along + glm::vec3(0.0f, height, 0.0f), 0.0f);
                }
            }
            EXPECT_FALSE(seen) << GetParam() << " on " << screen.name << ": cars of "
                               << lane.path->object().path() << " appear in view, at (" << start.x << ", "
                               << start.z << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LaneApproach, testing::ValuesIn(LevelTesting::shippedLevels()),
                         [](const testing::TestParamInfo<std::string>& level) { return level.param; });

} // namespace
