// Physics cost at the game's scale: N cars driving on a road, each setting its velocity and casting
// its obstacle sphere once per physics step, as the game's counting cars do.
//
// Prints microseconds per physics step and per car for N = 100, 1000 and 5000 (the best of a few
// runs, so that a busy machine disturbs the figures less), then, for comparison, 1000 cars gliding
// above the road without touching it (what the four resting contacts of each car cost is the
// difference), then the headline figure.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/runtime.h"

namespace {

using namespace Platform;

constexpr float carSpeed = 1.25f;
constexpr float castRadius = 0.0075f;
constexpr float castReach = 0.0625f;
constexpr float laneSpacing = 0.3f;
constexpr int warmUpSteps = 20;
constexpr int measuredSteps = 200;
constexpr int runs = 3;

class BenchCar : public Component {
public:
    // Like the game's cars, it finds its body once.
    void onCreated() override { body_ = getComponent<RigidBody>(); }
    void onPhysicsStep() override {
        const glm::vec3 front = transform().position() + glm::vec3(0, 0, 0.07f);
        PhysicsWorld::current()->sphereCastAll(front, castRadius, {0, 0, 1}, castReach, LayerMask::ofLayer(1),
                                               hits_);
        body_->setVelocity({0, 0, hits_.empty() ? carSpeed : 0.0f});
    }

private:
    RigidBody* body_ = nullptr;
    std::vector<SphereCastHit> hits_;
};

// Microseconds per physics step with count cars, resting on the road under gravity or gliding just
// above it.
double measure(int count, bool onRoad) {
    VirtualClock clock;
    auto created =
        Runtime::create({.clock = &clock,
                         .replayable = true,
                         .dataFolder = std::filesystem::temp_directory_path() / "verkado-physics-bench"});
    if (!created) {
        std::fprintf(stderr, "physics_bench: %s\n", created.error().message.c_str());
        std::exit(1);
    }
    Runtime& runtime = *created.value();
    PhysicsSettings settings;
    if (!onRoad) {
        settings.collisionMatrix.setCollides(0, 1, false);
    }
    runtime.installPhysics(settings);
    Engine& engine = runtime.engine();
    World& world = engine.world();

    const int side = int(std::ceil(std::sqrt(double(count))));
    const float width = float(side) * laneSpacing;
    SceneObject& road = world.createObject("road");
    road.transform().setPosition({width / 2, -0.05f, width / 2 + 5.0f});
    road.addComponent<BoxCollider>()->setSize({width + 2.0f, 0.1f, width + 14.0f});
    for (int i = 0; i < count; ++i) {
        SceneObject& car = world.createObject("car");
        car.setLayer(1);
        car.transform().setPosition({float(i % side) * laneSpacing, 0.02f, float(i / side) * laneSpacing});
        auto* body = car.addComponent<RigidBody>();
        body->setConstraints(RigidBodyConstraints::freezeRotation());
        if (!onRoad) {
            body->setUseGravity(false);
            body->setConstraints({false, true, false, true, true, true});
        }
        car.addComponent<BoxCollider>()->setSize({0.05f, 0.04f, 0.1f});
        car.addComponent<BenchCar>();
    }

    const auto frame = [&] {
        clock.advance(Time::fixedDeltaTime);
        engine.runFrame();
    };
    for (int i = 0; i < warmUpSteps; ++i) {
        frame();
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < measuredSteps; ++i) {
        frame();
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / measuredSteps;
}

double bestOf(int count, bool onRoad) {
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        best = std::min(best, measure(count, onRoad));
    }
    return best;
}

} // namespace

int main() {
    double perCarAt1000 = 0.0;
    for (const int count : {100, 1000, 5000}) {
        const double perStep = bestOf(count, true);
        const double perCar = perStep / count;
        std::printf("us_per_step_%d: %.1f\n", count, perStep);
        std::printf("us_per_car_step_%d: %.3f\n", count, perCar);
        if (count == 1000) {
            perCarAt1000 = perCar;
        }
    }
    std::printf("us_per_car_step_1000_above_road: %.3f\n", bestOf(1000, false) / 1000);
    std::printf("us_per_car_step_1000: %.3f\n", perCarAt1000);
    return 0;
}
