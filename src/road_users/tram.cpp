/*
 * Drives carts along a spline with timed routines. onFirstFrame checks the set-up once and
 * StartMoving waits out a delay; StartRun then picks the route, toggles the lights and starts
 * LaunchCarts, which gives each cart its own MoveCart. The last cart's MoveCart clears IsBusy and,
 * unless the tram is controlled, calls StartMoving again, which closes the loop. StartRun must set
 * m_nCurrentPath before LaunchCarts, which reads it for each cart it sends off.
 */
#include "road_users/tram.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/angles.h"
#include "foundation/helper.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "sound/sound_director.h"

namespace Verkado {
namespace {

const std::int32_t tramLightsToggle = Platform::Animator::stringToHash("Toggle");

// Heading about the vertical axis only: y is ignored, so a cart stays level on a slope. Direction
// (1, 0, 0) gives atan2(1, 0), 90 degrees, which turns +z onto +x.
glm::quat facing(const glm::vec3& direction) {
    const float degrees = std::atan2(direction.x, direction.z) * GameHelper::DegreesPerRadian;
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace

void Tram::onFirstFrame() {
    m_bCanRun = CheckSetUp();
    if (!m_bCanRun) {
        return;
    }
    if (!m_bIsControlled) {
        StartMoving(RandomSpawnDelay());
    }
    // CheckSetUp has made sure that the first child exists. Without a box collider on it
    // m_tramSize stays 0 and the lights' distance is measured to the route's own origin.
    if (const Platform::BoxCollider* box = object().children()[0]->getComponent<Platform::BoxCollider>()) {
        m_tramSize = box->size().z;
    }
}

// Goes through every check instead of stopping at the first failure, so one start logs all that is
// wrong with the set-up.
bool Tram::CheckSetUp() const {
    const std::string where = "Tram " + object().path() + ": ";
    bool ok = true;
    if (paths.empty()) {
        Platform::Log::error(where + "no route in paths; the tram stays idle");
        ok = false;
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!paths[i]) {
            Platform::Log::error(where + "paths[" + std::to_string(i) + "] is not set; the tram stays idle");
            ok = false;
        }
    }
    if (object().childCount() < static_cast<std::size_t>(c_nNoOfCarts)) {
        Platform::Log::error(where + std::to_string(object().childCount()) + " carts, fewer than the " +
                             std::to_string(c_nNoOfCarts) + " it runs; the tram stays idle");
        ok = false;
    }
    return ok;
}

void Tram::StartMoving(float delay) {
    // StartRun draws an index into paths, so an idle tram must not get that far, whoever calls
    // this.
    if (!m_bCanRun) {
        return;
    }
    GameHelper::Helper::Instance()->WaitAndDo(
        delay, [this] { StartRun(); }, this);
}

void Tram::StartRun() {
    m_nCurrentPath = Platform::Engine::current().random().range(0, static_cast<int>(paths.size()));
    const Platform::Spline* route = paths[static_cast<std::size_t>(m_nCurrentPath)].get();
    // CheckSetUp looked at the routes only once, at the start. Leaving before ToggleLights keeps
    // the lights' switches in pairs.
    if (route == nullptr) {
        return;
    }
    ToggleLights();
    if (const Platform::Animator* lights = m_trainLights.get()) {
        const glm::vec3 routeEnd = route->transform().transformPoint({-m_tramSize / 2.0f, 0.0f, 0.0f});
        const float distance = glm::distance(lights->transform().position(), routeEnd);
        // With a distance of 3 units and a speed of 0.75, the second toggle comes after 3 / 0.75 +
        // 2.55 = 6.55 seconds.
        GameHelper::Helper::Instance()->WaitAndDo(
            distance / speed + LightsAfterPassing, [this] { ToggleLights(); }, this);
    }
    startRoutine(LaunchCarts());
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->OnTramMove();
    }
}

Platform::Routine Tram::LaunchCarts() {
    IsBusy = true;
    // The time a cart needs to cover the gap: 0.35 / 0.75 is about 0.47 seconds, so the fifth cart
    // leaves about 1.87 seconds after the first.
    const float delay = DistanceBetweenTramParts / speed;
    for (int i = 0; i < c_nNoOfCarts; ++i) {
        const std::size_t cart = static_cast<std::size_t>(i);
        if (cart < object().childCount()) {
            startRoutine(MoveCart(Platform::ObjectRef(object().children()[cart]),
                                  paths[static_cast<std::size_t>(m_nCurrentPath)], i == c_nNoOfCarts - 1));
        }
        co_await Platform::WaitForSeconds(delay);
    }
}

// Once per physics step; at most one waypoint advance a step.
Platform::Routine Tram::MoveCart(Platform::ObjectRef cart, Platform::Ref<Platform::Spline> route, bool last) {
    float percent = SplinePrecision;
    if (cart && route) {
        // From where the last run left it to the start of this one.
        const glm::vec3 start = route->positionAt(0.0f);
        JumpTo(*cart.get(), start, facing(route->positionAt(percent * 0.01f) - start));
    }
    const float step = Platform::Time::fixedDeltaTime;
    Platform::SplineCursor waypoint; // the route's point at percent
    // Steps of 0.25 are exact in a float, so percent reaches 100 itself and the route's end is the
    // last of 400 waypoints. The handles are tested again after every wait, as either object may
    // go in between.
    while (percent <= 100.0f && cart && route) {
        Platform::Transform& placement = cart->transform();
        const glm::vec3 at = placement.position();
        glm::vec3 way = waypoint.pointAt(*route, percent * 0.01f) - at;
        const float distance = glm::length(way);
        // The cart still moves towards the waypoint it has just reached in this step; the next
        // step aims at the new one.
        if (distance <= WaypointPrecision) {
            percent += SplinePrecision;
        }
        // Dividing by a zero length would put NaN into the cart's position.
        if (distance > 0.0f) {
            way /= distance;
        }
        // One write a step: each one invalidates the cart's placement.
        placement.setPositionAndRotation(at + way * speed * step,
                                         glm::slerp(placement.rotation(), facing(way), step * TurnDamp));
        co_await Platform::NextPhysicsStep();
    }
    // Also reached when the last cart or the route has gone, so IsBusy does not stay set.
    if (last) {
        IsBusy = false;
        if (!m_bIsControlled) {
            StartMoving(RandomSpawnDelay());
        }
    }
}

// The trigger flips the lights rather than setting a state, so each run needs exactly two calls:
// one from StartRun and one from its timer.
void Tram::ToggleLights() {
    if (Platform::Animator* lights = m_trainLights.get()) {
        lights->setTrigger(tramLightsToggle);
    }
}

void Tram::GotHit() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->OnTramHit();
    }
}

} // namespace Verkado
