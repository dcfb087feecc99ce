/*
 * Runs a path's spawning cycle and answers geometry questions about its route. CreateAfter waits,
 * then starts the CreatePedestrian coroutine or waits again; the coroutine schedules the next wait
 * when its group is done, so the cycle keeps itself going. Places on the spline are counted in
 * percent and multiplied by 0.01 when the spline is asked, since it takes fractions.
 */
#include "road_users/pedestrian_path.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "foundation/helper.h"
#include "platform/animation/spline.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "road_users/pedestrian.h"
#include "road_users/pedestrian_level.h"

namespace Verkado {
namespace {

constexpr float probeRadius = 0.05f;
constexpr float probeDistance = 0.1f;
// The fraction of the spline whose point gives the starting direction.
constexpr float headingFraction = 0.02f;

} // namespace

// Searches the world on each call. Callers ask again after a wait instead of keeping the pointer,
// as the level may have changed meanwhile.
PedestrianLevel* PedestrianLevel::Find() {
    return Platform::Engine::current().world().findFirstActive<PedestrianLevel>();
}

void PedestrianPath::onCreated() {
    // In Child mode m_spline stays null, and the code below relies on that to fall back to the
    // object's own position.
    if (m_mode == FollowMode::Spline) {
        m_spline = Platform::Ref<Platform::Spline>(getComponent<Platform::Spline>());
    }
}

void PedestrianPath::onFirstFrame() {
    // Without a sphere collider the centre stays at the origin, and the car probe is made there.
    if (const Platform::SphereCollider* sphere = getComponent<Platform::SphereCollider>()) {
        m_centerOfTraversingRoad = sphere->center();
    }
    CreateAfter(RandomSpawnDelay());
    if (m_mode == FollowMode::Spline) {
        if (const Platform::Spline* spline = m_spline.get()) {
            // A spline 20 units long gives 0.2 units per percent.
            m_fDistancePerUnit = spline->length() * 0.01f;
        } else {
            Platform::Log::error(
                "PedestrianPath " + object().path() +
                " follows a spline but has no Spline component: its pedestrians stand still");
        }
    }
}

float PedestrianPath::RandomSpawnDelay() const {
    return Platform::Engine::current().random().range(SpawnDelay.Minimum, SpawnDelay.Maximum);
}

void PedestrianPath::InitSelfSpawn() {
    CreateAfter(RandomSpawnDelay());
}

void PedestrianPath::CreateAfter(float time) {
    GameHelper::Helper::Instance()->WaitAndDo(
        time,
        [this, time] {
            const PedestrianLevel* level = PedestrianLevel::Find();
            // A missing level is treated like an inactive one: the path keeps waiting instead of
            // giving up.
            if (level != nullptr && level->LevelActive()) {
                startRoutine(CreatePedestrian());
            } else {
                CreateAfter(time);
            }
        },
        this);
}

Platform::Routine PedestrianPath::CreatePedestrian() {
    int remaining = SpawnBunch;
    while (remaining > 0) {
        // Asked before each pedestrian, not once per group, so a car that arrives halfway holds
        // back the rest.
        if (CrossingTaken()) {
            break; // the rest of the group stays at home
        }
        // Counting down first puts the earliest pedestrian furthest along and the last at the
        // start. With a bunch of 3 and a distance of 4, the offsets are 8, 4 and 0 percent.
        --remaining;
        const float offset =
            Platform::Engine::current().random().range(SpawnDistance.Minimum, SpawnDistance.Maximum) *
            static_cast<float>(remaining);
        const Platform::Spline* spline = m_spline.get();
        const glm::vec3 position = m_mode == FollowMode::Spline && spline != nullptr
                                       ? spline->positionAt(offset * 0.01f)
                                       : transform().position();
        // The start percentage is one more than the offset, so the first waypoint lies ahead of
        // the spot where the pedestrian appears.
        if (PedestrianLevel* level = PedestrianLevel::Find()) {
            (void)level->CreatePedestrian(*this, position, offset + 1.0f,
                                          [this] { OnPedestrianDespawned(); });
        }
        ++m_nActiveSpawned;
        co_await Platform::WaitForSeconds(SpawnDelayBetweenIndividuals);
    }
    // Also reached after the break, so a blocked crossing only costs this group and a new attempt
    // follows.
    CreateAfter(RandomSpawnDelay());
}

bool PedestrianPath::CrossingTaken() const {
    const Platform::PhysicsWorld* world = Platform::PhysicsWorld::current();
    const PedestrianLevel* level = PedestrianLevel::Find();
    // With no world or level there is no way to recognise a car, so the crossing counts as free.
    if (world == nullptr || level == nullptr) {
        return false;
    }
    // The cast covers every layer and may hit other things first, so all hits are examined until a
    // car turns up.
    for (const Platform::SphereCastHit& hit :
         world->sphereCastAll(m_centerOfTraversingRoad, probeRadius, transform().up(), probeDistance,
                              Platform::LayerMask::everything())) {
        if (level->IsCar(*hit.object)) {
            return true;
        }
    }
    return false;
}

void PedestrianPath::OnPedestrianDespawned() {
    // Held at zero so that an extra report cannot make the count negative.
    m_nActiveSpawned = std::max(0, m_nActiveSpawned - 1);
}

void PedestrianPath::CorrectDirection(glm::vec3& direction) const {
    direction = CorrectDirection();
}

glm::vec3 PedestrianPath::CorrectDirection() const {
    glm::vec3 heading(0.0f);
    if (m_mode == FollowMode::Child) {
        if (object().childCount() > 0) {
            heading = object().children()[0]->transform().position() - transform().position();
        }
    } else if (const Platform::Spline* spline = m_spline.get()) {
        heading = spline->positionAt(headingFraction) - spline->positionAt(0.0f);
    }
    // With no child, no spline or coinciding points the result is a zero vector, not a unit one;
    // callers must cope with that.
    return glm::length(heading) > 0.0f ? glm::normalize(heading) : heading;
}

glm::vec3 PedestrianPath::GetPointDistanceAway(const glm::vec3& position, float distance) const {
    const Platform::Spline* spline = m_spline.get();
    // The last test also covers calls made before onFirstFrame has measured the spline, and keeps
    // the division below from dividing by zero.
    if (m_mode == FollowMode::Child || spline == nullptr || m_fDistancePerUnit <= 0.0f) {
        return position - CorrectDirection() * distance;
    }
    // With 0.2 units per percent, going back 2 units from the halfway point gives 50 - 10 = 40
    // percent.
    const float percent = spline->closestFraction(position) * 100.0f - distance / m_fDistancePerUnit;
    return spline->positionAt(percent * 0.01f);
}

glm::vec3 PedestrianPath::GetClosestStopPositions(const glm::vec3& pos) const {
    glm::vec3 closest = pos;
    // Starting at infinity lets the first stop that still exists win; empty references are
    // skipped.
    float closestDistance = std::numeric_limits<float>::infinity();
    for (const Platform::ObjectRef& stop : StopPositions) {
        if (const Platform::SceneObject* point = stop.get()) {
            const glm::vec3 at = point->transform().position();
            const float distance = glm::distance(at, pos);
            if (distance < closestDistance) {
                closest = at;
                closestDistance = distance;
            }
        }
    }
    return closest;
}

} // namespace Verkado
