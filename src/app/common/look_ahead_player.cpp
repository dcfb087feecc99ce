/*
 * Plays a level by holding the pointer down while the counting lanes look clear and letting go
 * when something is about to cross them. After the start, poll traces the lanes once into courses,
 * crossings and exposed points; later frames only compare cars and extra vehicles with those
 * stored places. Positions along a lane are course point indexes times the course spacing, and
 * dividing by a lane's speed turns them into seconds. Each start, press and release is also
 * recorded in played_, in the form formatPlayedScript writes out.
 */
#include "app/common/look_ahead_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/geometric.hpp>

#include "app/common/headless_run.h"
#include "app/common/level_outcome.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "simulation/cars/cars.h"
#include "simulation/constant.h"
#include "simulation/lanes/path.h"
#include "simulation/lights/traffic_light.h"

namespace App {
namespace {

// Courses closer than this (horizontally, at the same height) carry cars that can touch.
constexpr float touchingLanes = 0.12f;
// A car drives this far to cross another lane: the lane's width and its own length.
constexpr double crossingLength = 0.3;
constexpr float sameHeight = 0.1f;
// Every fifth course point is enough to find where two lanes cross.
constexpr std::size_t crossingSearchStride = 5;
// How far past its light a counting lane is kept clear of extra vehicles, and how close to a
// vehicle's box a car there is taken to touch it.
constexpr float exposedLength = 3.0f;
constexpr float touchingVehicle = 0.1f;
// The steps at which a vehicle's way ahead is looked at, and how old a sighting may be to tell its
// speed (older: the vehicle was hidden and has just appeared).
constexpr double predictionStep = 0.05;
constexpr double freshSighting = 0.1;

float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Gives the first of equally near points, and 0 for a course without points. Height counts here,
// unlike in horizontalDistance.
std::size_t nearestPoint(const LaneCourse& course, const glm::vec3& position) {
    std::size_t nearest = 0;
    float nearestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < course.points.size(); ++i) {
        const float d = glm::distance(course.points[i], position);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = i;
        }
    }
    return nearest;
}

} // namespace

void LookAheadPlayer::poll(Platform::Input& input, const Platform::Time& time) {
    const double now = time.time();
    if (!started_) {
        // A start that fails is tried again on the next poll. The order after it matters:
        // findCrossings fills courses_, which findExposedPoints reads.
        if (now >= settings_.startAt && startLevel()) {
            started_ = true;
            record(now, levelStartEvent);
            findCrossings();
            findExposedPoints();
        }
        return;
    }
    // Every frame, so that the vehicles' speeds are known when it matters.
    const bool vehicleClose = extraVehicleClose(now);
    // After a press or release the pointer stays as it is for minimumHold, even if something comes
    // close meanwhile.
    if (now - lastChange_ < settings_.minimumHold) {
        return;
    }
    const bool close = vehicleClose || blackCarClose();
    if (!holding_ && !close) {
        input.press(input.pointerPosition());
        holding_ = true;
        lastChange_ = now;
        record(now, "press");
    } else if (holding_ && close) {
        input.release(input.pointerPosition());
        holding_ = false;
        lastChange_ = now;
        record(now, "release");
    }
}

// Pairs each lane without a CountPoint with each lane that has one and keeps at most one crossing
// per pair, at the closest sampled points. Lanes at different heights, such as one passing over
// another, do not pair up.
void LookAheadPlayer::findCrossings() {
    Platform::World& world = Platform::Engine::current().world();
    for (const Verkado::Path* lane : world.findAllActive<Verkado::Path>()) {
        courses_.push_back({lane, traceCourse(*lane)});
    }
    for (const CourseOf& black : courses_) {
        if (black.lane->CountPoint) {
            continue;
        }
        for (const CourseOf& counting : courses_) {
            if (!counting.lane->CountPoint) {
                continue;
            }
            float closest = touchingLanes;
            std::size_t at = 0;
            std::size_t atCounting = 0;
            for (std::size_t i = 0; i < black.course.points.size(); i += crossingSearchStride) {
                for (std::size_t j = 0; j < counting.course.points.size(); j += crossingSearchStride) {
                    const glm::vec3& a = black.course.points[i];
                    const glm::vec3& b = counting.course.points[j];
                    const float d = horizontalDistance(a, b);
                    if (std::abs(a.y - b.y) < sameHeight && d < closest) {
                        closest = d;
                        at = i;
                        atCounting = j;
                    }
                }
            }
            if (closest < touchingLanes) {
                const float alongCounting = static_cast<float>(atCounting) * LaneCourse::spacing;
                crossings_.push_back({black.lane, static_cast<float>(at) * LaneCourse::spacing,
                                      alongCounting - lightBefore(counting, alongCounting), counting.lane});
            }
        }
    }
}

// Distance along the lane of the last of its lights before `along`, or 0, the lane's start, when
// there is none.
float LookAheadPlayer::lightBefore(const CourseOf& counting, float along) const {
    float last = 0.0f;
    for (const Verkado::TrafficLight* light :
         Platform::Engine::current().world().findAllActive<Verkado::TrafficLight>()) {
        if (!light->PertainsTo(counting.lane)) {
            continue;
        }
        const float at = static_cast<float>(nearestPoint(counting.course, light->transform().position())) *
                         LaneCourse::spacing;
        if (at < along) {
            last = std::max(last, at);
        }
    }
    return last;
}

bool LookAheadPlayer::blackCarClose() const {
    for (const Verkado::Cars* car : Platform::Engine::current().world().findAllActive<Verkado::Cars>()) {
        for (const Crossing& crossing : crossings_) {
            if (car->CurrentPath() != crossing.blackLane) {
                continue;
            }
            for (const CourseOf& lane : courses_) {
                if (lane.lane != crossing.blackLane) {
                    continue;
                }
                const float along =
                    static_cast<float>(nearestPoint(lane.course, car->transform().position())) *
                    LaneCourse::spacing;
                // Seconds until the black car reaches the crossing, negative once it has passed.
                // It uses the lane's speed, not the car's own: with the crossing at 4, the car at
                // 1 and speed 2 this is 1.5.
                const double seconds = (crossing.along - along) / crossing.blackLane->CarSpeed();
                const double lead = crossing.fromLight / crossing.countingLane->CarSpeed();
                // Slowed cars take longer to clear the crossing: the black car after it, the white car
                // before it gets there (by the time it takes to drive across the crossing).
                const double clearance = settings_.clearance / crossing.blackLane->m_fSpeedFactor;
                // The extra time is the difference between crossing at this lane's speed and at
                // the level's full speed: at speed 1 against 2 it is 0.3 - 0.15 = 0.15 s.
                const double lookAhead =
                    settings_.lookAhead + crossingLength / crossing.countingLane->CarSpeed() -
                    crossingLength / (Verkado::Cars::LevelSpeedMultiplier * Verkado::Cars::Speed);
                // A counting car leaving the light now arrives after `lead` seconds, so the window
                // reaches that much further. With a lookAhead of 1.2 and a lead of 0.5, a black
                // car 1.5 s away is already close.
                if (seconds > -clearance && seconds < lookAhead + lead) {
                    return true;
                }
            }
        }
    }
    return false;
}

void LookAheadPlayer::findExposedPoints() {
    for (const CourseOf& counting : courses_) {
        if (!counting.lane->CountPoint) {
            continue;
        }
        // Passing the largest float finds the lane's last light. Adding 0.5 rounds to the nearest
        // index, since the division can land just below a whole number and would otherwise lose a
        // point.
        const std::size_t light = static_cast<std::size_t>(
            lightBefore(counting, std::numeric_limits<float>::max()) / LaneCourse::spacing + 0.5f);
        const std::size_t end =
            std::min(counting.course.points.size(),
                     light + static_cast<std::size_t>(exposedLength / LaneCourse::spacing));
        for (std::size_t i = light; i < end; i += crossingSearchStride) {
            const float along = static_cast<float>(i - light) * LaneCourse::spacing;
            // Here fromLight is a time in seconds, whereas a crossing's fromLight is a distance.
            exposed_.push_back({counting.course.points[i], along / counting.lane->CarSpeed()});
        }
    }
}

// Rebuilds vehicles_ from this frame's active bodies, taking speeds from the previous sightings,
// then tests where each vehicle will be against the exposed points. A vehicle without a fresh
// earlier sighting counts as standing still.
bool LookAheadPlayer::extraVehicleClose(double now) {
    std::vector<VehicleSeen> seen;
    for (Platform::BoxCollider* body :
         Platform::Engine::current().world().findAllActive<Platform::BoxCollider>()) {
        if (!body->object().compareTag(Verkado::Constant::Tags::ExtraVehicle)) {
            continue;
        }
        VehicleSeen sighting{
            Platform::Ref<Platform::BoxCollider>(body), body->transform().position(), {}, now};
        for (const VehicleSeen& before : vehicles_) {
            if (before.body.get() != body || now - before.at > freshSighting || now <= before.at) {
                continue;
            }
            // Keeping the old sighting keeps its time too, so the next move is divided by the
            // whole time since the last one. A vehicle that stays put longer than freshSighting
            // drops back to zero velocity.
            if (sighting.position == before.position) {
                // A frame without a physics step moved nothing that moves by physics steps (a tram's
                // carts): the last move still tells the speed.
                sighting = before;
            } else {
                sighting.velocity =
                    (sighting.position - before.position) / static_cast<float>(now - before.at);
            }
        }
        seen.push_back(sighting);
    }
    // Must be replaced before the test below, which reads the new velocities; vehicles no longer
    // active drop out here.
    vehicles_ = std::move(seen);

    for (const VehicleSeen& vehicle : vehicles_) {
        const Platform::BoxCollider& body = *vehicle.body.get();
        const Platform::Transform& placement = body.transform();
        const glm::vec3 half = body.size() * 0.5f;
        const glm::vec3 scale = placement.lossyScale();
        for (const ExposedPoint& point : exposed_) {
            // Covers the time from clearance seconds ago, for a vehicle just leaving, until a car
            // starting at the light after lookAhead would reach this point.
            for (double t = -settings_.clearance; t <= settings_.lookAhead + point.fromLight;
                 t += predictionStep) {
                // Moves the point back by the vehicle's travel instead of moving the vehicle
                // forward, so its present transform serves for every t. This takes the vehicle to
                // go straight on without turning.
                const glm::vec3 local = placement.inverseTransformPoint(
                                            point.position - vehicle.velocity * static_cast<float>(t)) -
                                        body.center();
                // How far the point lies outside the box on each axis, 0 within it, scaled back to
                // world units: half size 0.5, local 0.8 and scale 0.2 give 0.06, which touches.
                // The box's y axis is left out of the distance.
                const glm::vec3 outside = glm::max(glm::abs(local) - half, glm::vec3(0.0f)) * scale;
                if (std::hypot(outside.x, outside.z) < touchingVehicle) {
                    return true;
                }
            }
        }
    }
    return false;
}

void LookAheadPlayer::record(double time, const char* event) {
    // Cut down to whole milliseconds so that the three printed decimals are never later than the
    // frame: 1.2347 becomes 1.234, where rounding would give 1.235.
    played_.events.push_back({std::floor(time * 1000.0) / 1000.0, event, 0});
}

// The header must be a single line, as only its start gets the comment mark. An event comes out as
// "12.340 press".
std::string formatPlayedScript(const InputScript& script, const std::string& header) {
    std::string text = "# " + header + "\n# <game seconds> <event>\n";
    char line[64];
    for (const InputEvent& event : script.events) {
        std::snprintf(line, sizeof line, "%.3f %s\n", event.time, event.name.c_str());
        text += line;
    }
    return text;
}

} // namespace App
