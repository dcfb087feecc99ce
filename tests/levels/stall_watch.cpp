#include "stall_watch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "simulation/cars/cars.h"
#include "simulation/lanes/path.h"
#include "simulation/lights/traffic_light.h"

namespace LevelTesting {
namespace {

// A car queued behind another stops with its centre at most about 0.25 behind the other's; a car
// ahead on a curve lies off the line of travel by less than 0.1. Cars on the bridge are not ahead
// of cars below it.
constexpr float aheadReach = 0.3f;
constexpr float aheadWidth = 0.1f;
constexpr float sameHeight = 0.1f;
// Closer than this to where it came to stand, a car has not moved.
constexpr float standingRadius = 0.01f;

bool lightsGreen(const Verkado::Cars& car, const std::vector<Verkado::TrafficLight*>& lights) {
    return std::ranges::all_of(lights, [&car](const Verkado::TrafficLight* light) {
        return light->isGreen() || !light->PertainsTo(car.CurrentPath());
    });
}

bool carAhead(const Verkado::Cars& car, const std::vector<Verkado::Cars*>& cars) {
    const glm::vec3 position = car.transform().position();
    glm::vec3 heading{car.m_direction.x, 0.0f, car.m_direction.z};
    if (glm::dot(heading, heading) <= 0.0f) {
        return false;
    }
    heading = glm::normalize(heading);
    return std::ranges::any_of(cars, [&](const Verkado::Cars* other) {
        const glm::vec3 offset = other->transform().position() - position;
        if (other == &car || std::abs(offset.y) > sameHeight) {
            return false;
        }
        const glm::vec3 flat{offset.x, 0.0f, offset.z};
        const float along = glm::dot(flat, heading);
        return along > 0.0f && along < aheadReach && glm::length(flat - heading * along) < aheadWidth;
    });
}

bool driving(const Verkado::Cars& car) {
    const Verkado::CarStatus status = car.CurrentCarStatus();
    return status != Verkado::CarStatus::Damaged && status != Verkado::CarStatus::Dead;
}

} // namespace

void StallWatch::afterFrame() {
    Platform::Engine& engine = Platform::Engine::current();
    const double now = engine.time().time();
    const std::vector<Verkado::Cars*> cars = engine.world().findAllActive<Verkado::Cars>();
    const std::vector<Verkado::TrafficLight*> lights = engine.world().findAllActive<Verkado::TrafficLight>();

    // Cars back in the pool are forgotten; one taken out again starts afresh where it appears.
    std::erase_if(standing_,
                  [&cars](const auto& entry) { return std::ranges::find(cars, entry.first) == cars.end(); });
    for (const Verkado::Cars* car : cars) {
        if (!driving(*car)) {
            continue;
        }
        const glm::vec3 position = car->transform().position();
        auto [entry, added] = standing_.try_emplace(car, Standing{position, now, now, 0.0, false});
        Standing& standing = entry->second;
        if (added || glm::distance(position, standing.at) > standingRadius) {
            standing = Standing{position, now, now, 0.0, false};
            continue;
        }
        const bool held = !lightsGreen(*car, lights) || carAhead(*car, cars) || car->m_bWaitingAtCrossWalk;
        if (!held) {
            standing.freeSeconds += now - standing.seenAt;
        }
        standing.seenAt = now;
        if (!standing.reported && standing.freeSeconds > limit_) {
            standing.reported = true;
            const Verkado::Path* lane = car->CurrentPath();
            char line[320];
            std::snprintf(line, sizeof line,
                          "%s on %s has stood at (%.3f, %.3f) since %.2f s, %.1f s of it with its lights "
                          "green and nothing ahead",
                          car->object().name().c_str(), lane ? lane->object().path().c_str() : "no lane",
                          position.x, position.z, standing.since, standing.freeSeconds);
            stalls_.emplace_back(line);
        }
    }
}

} // namespace LevelTesting
