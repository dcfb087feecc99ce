/*
 * Loads scenes, steps the engine and looks up objects for the traffic tests, all through the
 * fixture's one engine, so load must come before any lookup.
 */
#include "simulation/cars/traffic_fixture.h"

namespace CarsTesting {

void TrafficTest::load(const std::string& scene) {
    const Platform::Status status = t.runtime().loadScene(scene);
    ASSERT_TRUE(status.ok()) << status.error().message;
}

void TrafficTest::physicsSteps(int count) {
    // A frame exactly as long as the fixed step makes each frame run one physics step.
    t.steps(count, Platform::Time::fixedDeltaTime);
}

Platform::SceneObject& TrafficTest::find(const std::string& path) const {
    Platform::SceneObject* found = t.world().activeScene()->find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
}

std::vector<Verkado::Cars*> TrafficTest::cars() const {
    return t.world().findAllActive<Verkado::Cars>();
}

Verkado::GameManager& TrafficTest::level() const {
    return component<Verkado::GameManager>("Level");
}

} // namespace CarsTesting
