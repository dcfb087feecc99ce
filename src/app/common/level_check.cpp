/*
 * Loads a scene in a fresh runtime, lets it run for a few frames and lists what would keep its
 * traffic, walkers or sound from working. checkLevel gathers the errors logged on the way, then
 * hands the live world to SceneChecker, which appends its findings to the same list. Lanes and
 * pedestrian routes are followed point by point through the tagged trigger volumes, without
 * waiting for a car or walker to travel them. checkLevels repeats this for one named scene or the
 * whole build list.
 */
#include "app/common/level_check.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/common/game_runtime.h"
#include "app/common/lane_course.h"
#include "app/common/log_tally.h"
#include "app/common/scratch_folder.h"
#include "app/common/stop_signals.h"
#include "platform/animation/spline.h"
#include "platform/content/project_settings.h"
#include "platform/core/clock_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "road_users/pedestrian_path.h"
#include "road_users/train_system.h"
#include "road_users/tram.h"
#include "simulation/cars/cars.h"
#include "simulation/constant.h"
#include "simulation/game_manager.h"
#include "simulation/lanes/cross_walk.h"
#include "simulation/lanes/cross_walk_leave.h"
#include "simulation/lanes/path.h"
#include "simulation/lanes/path_group.h"
#include "simulation/lights/traffic_light.h"
#include "sound/sound_director.h"

namespace App {
namespace {

using Verkado::Constant;

// Enough for every first-frame hook, and for the lights to have found their lanes.
constexpr int framesToSettle = 2;
// Pedestrian routes are followed in steps of this, a straight one this far.
constexpr float routeSpacing = 0.01f;
constexpr float straightRouteLength = 3.0f;

std::string format(float value) {
    // Three significant digits are kept, so 0.01234 reads 0.0123 in a message.
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// Inspects one loaded world. It holds references to the world and the problem list, so both must
// outlive it. It serves for a single run: the volume lists are not cleared, and a second run would
// hold each volume twice and count its passages double.
class SceneChecker {
public:
    SceneChecker(Platform::World& world, std::vector<std::string>& problems)
        : world_(world), problems_(problems) {}

    // A missing level controller is reported but stops nothing; the later checks that need it test
    // the pointer again. The volumes must be collected before the lanes and pedestrian paths are
    // checked, since with empty lists every lane would seem to lack its RoadEnd and every route
    // its crossing.
    void run() {
        const Verkado::GameManager* level = Verkado::GameManager::Instance();
        if (level == nullptr) {
            problems_.push_back("the scene has no level controller (GameManager)");
        } else if (level->CurrentLevelData() == nullptr) {
            problems_.push_back(level->object().path() + ": GameManager has no levelData");
        }
        collectVolumes();
        for (const Verkado::Path* lane : world_.findAllActive<Verkado::Path>()) {
            checkLane(*lane);
        }
        for (const Verkado::TrafficLight* light : world_.findAllActive<Verkado::TrafficLight>()) {
            checkLight(*light);
        }
        checkCrossWalks();
        for (const Verkado::PedestrianPath* path : world_.findAllActive<Verkado::PedestrianPath>()) {
            checkPedestrianPath(*path);
        }
        for (const Verkado::TrainSystem* train : world_.findAllActive<Verkado::TrainSystem>()) {
            checkTrain(*train);
        }
        for (const Verkado::Tram* tram : world_.findAllActive<Verkado::Tram>()) {
            checkTram(*tram);
        }
        checkSoundDirector();
    }

private:
    void report(const Platform::SceneObject& object, const std::string& problem) {
        problems_.push_back(object.path() + ": " + problem);
    }

    // Sorts the active colliders by the tag of their object; a collider with another tag is passed
    // over. An object with two colliders is listed once for each, so a course through both counts
    // as two passages.
    void collectVolumes() {
        for (const Platform::Collider* collider : world_.findAllActive<Platform::Collider>()) {
            const Platform::SceneObject& object = collider->object();
            if (object.compareTag(Constant::Tags::RoadEnd)) {
                roadEnds_.push_back(collider);
            } else if (object.compareTag(Constant::Tags::TickState)) {
                // TickState is the tag of the volumes at which a car scores; the messages of
                // checkCourse call them NearEnd.
                nearEnds_.push_back(collider);
            } else if (object.compareTag(Constant::Tags::LaneFullChecker)) {
                laneFullCheckers_.push_back(collider);
            } else if (object.compareTag(Constant::Tags::CrossWalkLeave)) {
                crossingLeaves_.push_back(collider);
            } else if (object.compareTag(Constant::Tags::CrossWalkEnd)) {
                crossingEnds_.push_back(collider);
            }
        }
    }

    // A lane without usable geometry gets one problem and is left at that, because the checks
    // further down need a line to follow. The pace check applies to splines only, the sphere check
    // to counting lanes only.
    void checkLane(const Verkado::Path& lane) {
        const Platform::SceneObject& object = lane.object();
        if (lane.Mode == Verkado::Path::FollowMode::Spline) {
            const Platform::Spline* spline = lane.spline.get();
            if (spline == nullptr) {
                report(object, "the lane follows a spline but has no Spline component");
                return;
            }
            if (spline->points.size() < 2) {
                report(object, "the lane's spline has fewer than two points");
                return;
            }
            checkWaypointPace(lane, spline->length());
        } else if (object.childCount() == 0) {
            report(object, "the lane points at its first child but has none");
            return;
        }
        if (lane.CountPoint) {
            checkLaneSpheres(lane);
        }
        checkCourse(lane, traceCourse(lane));
    }

    // A car reaches its waypoint every step and moves it on by a fixed share of the lane, so on a
    // short lane it drives past the waypoint and turns back towards it.
    void checkWaypointPace(const Verkado::Path& lane, float length) {
        const float stepLength = lane.CarSpeed() * Platform::Time::fixedDeltaTime;
        // SplinePrecision is a percentage of the lane's length. If it were 2, a car covering 0.03
        // units a step would need a lane of more than 0.03 / 0.02 = 1.5 units: on a lane of 1 unit
        // the waypoint moves on by only 0.02, less than the car does.
        const float waypointStep = length * Verkado::Cars::SplinePrecision * 0.01f;
        if (waypointStep <= stepLength) {
            const float shortest = stepLength / (Verkado::Cars::SplinePrecision * 0.01f);
            report(lane.object(), "the lane is " + format(length) +
                                      " units long: its cars outrun their waypoint " +
                                      "on lanes shorter than " + format(shortest) + " units and turn back");
        }
    }

    void checkLaneSpheres(const Verkado::Path& lane) {
        for (const Platform::SphereCollider* sphere :
             lane.object().getComponentsInChildren<Platform::SphereCollider>()) {
            // The comparison is exact and relative to the sphere's parent: a sphere moved by even
            // 0.001 is not reported.
            if (sphere->transform().localPosition() == glm::vec3(0.0f)) {
                report(sphere->object(),
                       "the lane-check sphere sits at its lane's origin: it finds the lane's "
                       "own spawn point taken");
            }
        }
    }

    // Looks for a PathGroup on the lane's object and on each ancestor up to the root. A lane under
    // one is spared the LaneFullChecker test in checkCourse.
    static bool spawnsOnItsOwn(const Verkado::Path& lane) {
        for (const Platform::SceneObject* up = &lane.object(); up != nullptr; up = up->parent()) {
            if (up->getComponent<Verkado::PathGroup>() != nullptr) {
                return false;
            }
        }
        return true;
    }

    // Follows the course through the RoadEnd, LaneFullChecker and NearEnd volumes. A sound lane
    // starts inside one RoadEnd volume and later enters and leaves a second, for example with
    // passages from 0 to 40 and from 900 to 950. Each chain of conditions reports only its first
    // match, so mending one problem may bring up the next.
    void checkCourse(const Verkado::Path& lane, const LaneCourse& course) {
        const Platform::SceneObject& object = lane.object();
        // A child placed on the lane's origin gives such a course; there is nothing to follow.
        if (course.points.empty()) {
            return;
        }
        const auto roadEnds = passagesThrough(course, roadEnds_);
        // Passages are sorted by entry, so the first is the earliest, and an entry at 0 means that
        // the lane's first point is already inside.
        if (roadEnds.empty() || roadEnds.front().entered != 0) {
            report(object, "no RoadEnd volume holds the lane's start: its cars never leave the level");
        } else if (roadEnds.size() < 2) {
            report(object, "no RoadEnd volume further on: its cars never leave the level");
        } else if (roadEnds.size() > 2) {
            report(object, "its cars pass " + std::to_string(roadEnds.size()) +
                               " RoadEnd volumes and leave the level at the second, " +
                               roadEnds[1].volume->object().path());
        } else if (!roadEnds[1].left) {
            report(object, "its cars stop inside the RoadEnd volume " + roadEnds[1].volume->object().path() +
                               " and never leave the level");
        }
        if (spawnsOnItsOwn(lane)) {
            const auto checkers = passagesThrough(course, laneFullCheckers_);
            // One passage with an exit is enough. On an empty list none_of is true, so a lane that
            // meets no LaneFullChecker at all is reported too.
            if (std::none_of(checkers.begin(), checkers.end(),
                             [](const VolumePassage& p) { return p.left; })) {
                report(object, "its cars never leave a LaneFullChecker volume: the lane spawns one car");
            }
        }
        if (!lane.CountPoint) {
            return;
        }
        // A counting lane needs exactly one passage, before the second RoadEnd and before the
        // spline's end. With that RoadEnd entered at 900 and splineEnd at 801, an entry at 780
        // passes, one at 850 lies past the lane's end and one at 950 comes after the RoadEnd. On a
        // straight lane splineEnd is the number of points, so the last test cannot match.
        const auto nearEnds = passagesThrough(course, nearEnds_);
        if (nearEnds.empty()) {
            report(object, "the counting lane has no NearEnd volume: its cars never score");
        } else if (nearEnds.size() > 1) {
            report(object,
                   "its cars pass " + std::to_string(nearEnds.size()) + " NearEnd volumes and score at each");
        } else if (roadEnds.size() >= 2 && nearEnds.front().entered >= roadEnds[1].entered) {
            report(object, "its cars reach the RoadEnd volume before the NearEnd volume");
        } else if (nearEnds.front().entered >= course.splineEnd) {
            report(object, "the NearEnd volume lies past the end of the lane");
        }
    }

    void checkLight(const Verkado::TrafficLight& light) {
        const Platform::SceneObject& object = light.object();
        const glm::vec3 at = light.transform().position();
        // Stays at the largest float when no lane has geometry, so the light is then reported as
        // near no lane. Lanes without geometry are left out here; checkLane reports them.
        float nearest = std::numeric_limits<float>::max();
        for (const Verkado::Path* lane : world_.findAllActive<Verkado::Path>()) {
            if (hasGeometry(*lane)) {
                nearest = std::min(nearest, lane->GetDistanceFromPointToPath(at));
            }
        }
        if (nearest > Verkado::TrafficLight::pertainDistance) {
            report(object, "the light is near no lane (the nearest passes " + format(nearest) +
                               " away; it must pass within " +
                               format(Verkado::TrafficLight::pertainDistance) + "): no car stops at it");
        }
        if (!light.StopPosition) {
            report(object, "the light has no StopPosition");
        }
        if (!object.compareTag(Constant::Tags::TrafficLight)) {
            report(object, "the light is not tagged TrafficLight: cars do not see its stop collider");
        }
        const Verkado::GameManager* level = Verkado::GameManager::Instance();
        // One direct child must have both the collider and a layer in the mask; grandchildren are
        // not searched. Without a level controller there is no mask to ask, so every light is
        // reported.
        const bool seen =
            level != nullptr && std::any_of(object.children().begin(), object.children().end(),
                                            [&](const Platform::SceneObject* child) {
                                                return child->getComponent<Platform::Collider>() &&
                                                       level->TrafficLightMask.contains(child->layer());
                                            });
        if (!seen) {
            report(object,
                   "the light has no child collider on a TrafficLightMask layer: cars never stop at it");
        }
    }

    void checkCrossWalks() {
        // Goes through all colliders again, because collectVolumes does not keep those tagged
        // CrossWalk. Only the pairing of tag and component is checked here; where the volumes lie
        // is left to checkPedestrianPath.
        for (const Platform::Collider* collider : world_.findAllActive<Platform::Collider>()) {
            const Platform::SceneObject& object = collider->object();
            if (object.compareTag(Constant::Tags::CrossWalk) &&
                object.getComponent<Verkado::CrossWalk>() == nullptr) {
                report(object, "a CrossWalk-tagged collider without its CrossWalk component");
            }
            if (object.compareTag(Constant::Tags::CrossWalkLeave) &&
                object.getComponent<Verkado::CrossWalkLeave>() == nullptr) {
                report(object, "a CrossWalkLeave-tagged collider without its CrossWalkLeave component: "
                               "walkers on it are not counted");
            }
        }
    }

    // A walker counts on the crossing inside its CrossWalkLeave volume, frees its path on entering the
    // CrossWalkEnd volume and goes back to the pool on leaving it: its route must pass them in that
    // order, starting outside both, and leave the end volume before the route ends.
    void checkPedestrianPath(const Verkado::PedestrianPath& path) {
        const Platform::SceneObject& object = path.object();
        const Verkado::GameManager* level = Verkado::GameManager::Instance();
        // Without a controller or level data this test is skipped, as run has already reported
        // that. The route is checked in either case.
        if (level != nullptr && level->CurrentLevelData() != nullptr &&
            !level->CurrentLevelData()->PedestrianSpawnData) {
            report(object, "a pedestrian path in a level whose LevelData has no PedestrianSpawnData");
        }
        std::vector<glm::vec3> route;
        if (path.m_mode == Verkado::FollowMode::Spline) {
            const Platform::Spline* spline = path.RouteSpline();
            if (spline == nullptr) {
                report(object, "the pedestrian path follows a spline but has no Spline component");
                return;
            }
            // The division is cut to a whole number, so a length of 0.555 gives 55 samples and 56
            // points, both ends included. The minimum of 2 keeps a very short spline from dividing
            // by zero below.
            const int samples = std::max(2, static_cast<int>(spline->length() / routeSpacing));
            for (int i = 0; i <= samples; ++i) {
                route.push_back(spline->positionAt(static_cast<float>(i) / static_cast<float>(samples)));
            }
        } else {
            if (object.childCount() == 0) {
                report(object, "the pedestrian path points at its first child but has none");
                return;
            }
            // The child must exist, but its distance does not limit the route, which is followed
            // from the path's own position for straightRouteLength.
            for (float along = 0.0f; along <= straightRouteLength; along += routeSpacing) {
                route.push_back(path.transform().position() + path.CorrectDirection() * along);
            }
        }
        // Tests against the volumes of every crossing in the scene, not just the nearest one.
        // Overlapping volumes act as one, since a point needs to be in only one of them.
        const auto inside = [&](const glm::vec3& point,
                                const std::vector<const Platform::Collider*>& volumes) {
            return std::any_of(volumes.begin(), volumes.end(), [&](const Platform::Collider* volume) {
                return volumeContains(*volume, point);
            });
        };
        // The stage moves forward only, by at most one step a point. A route that goes outside,
        // through the leave volume, outside, through the end volume and outside again reaches
        // Past; an end volume met while still Before changes nothing.
        enum class Stage { Before, OnCrossing, Crossed, AtEnd, Past };
        Stage stage = Stage::Before;
        for (const glm::vec3& point : route) {
            const bool onCrossing = inside(point, crossingLeaves_);
            const bool atEnd = inside(point, crossingEnds_);
            // The loop variable is a reference, so comparing addresses picks out the first point
            // even if a later one has the same coordinates.
            if (&point == &route.front() && (onCrossing || atEnd)) {
                report(object, "the pedestrian route starts inside its crossing's volumes");
                return;
            }
            // The stage still describes the previous point here, so at least one sampled point
            // must lie between the two volumes: a route that steps straight from one into the
            // other is reported.
            if (atEnd && stage == Stage::OnCrossing) {
                report(object, "the pedestrian route reaches its CrossWalkEnd volume before it leaves the "
                               "CrossWalkLeave volume: its walkers never free the crossing");
                return;
            }
            if (stage == Stage::Before && onCrossing) {
                stage = Stage::OnCrossing;
            } else if (stage == Stage::OnCrossing && !onCrossing) {
                stage = Stage::Crossed;
            } else if (stage == Stage::Crossed && atEnd) {
                stage = Stage::AtEnd;
            } else if (stage == Stage::AtEnd && !atEnd) {
                stage = Stage::Past;
            }
        }
        // The stage at which the route ran out tells which volume is missing. A route that never
        // leaves the crossing and one that leaves it without meeting an end volume have the same
        // result for the walkers, so they share a message.
        switch (stage) {
        case Stage::Before:
            report(object,
                   "the pedestrian route crosses no CrossWalkLeave volume: cars never see its walkers");
            break;
        case Stage::OnCrossing:
        case Stage::Crossed:
            report(object, "the pedestrian route meets no CrossWalkEnd volume past its crossing: its walkers "
                           "never go back to the pool");
            break;
        case Stage::AtEnd:
            report(object, "the pedestrian route ends inside its CrossWalkEnd volume: its walkers never go "
                           "back to the pool");
            break;
        case Stage::Past:
            break;
        }
    }

    // The train runs between the local positions of its ends: in another space than its own it
    // appears and stops somewhere else. Cars tell only a train they see as an extra vehicle.
    void checkTrain(const Verkado::TrainSystem& train) {
        const Platform::SceneObject* body = train.Train.get();
        const Platform::SceneObject* start = train.StartPoint.get();
        const Platform::SceneObject* end = train.EndPoint.get();
        if (body == nullptr || start == nullptr || end == nullptr) {
            report(train.object(), "the train needs its Train, StartPoint and EndPoint");
            return;
        }
        // Two comparisons cover all three objects. Objects without a parent compare equal as well,
        // so three roots of the scene pass.
        if (body->parent() != start->parent() || start->parent() != end->parent()) {
            report(train.object(), "Train, StartPoint and EndPoint are not under one parent");
        }
        // The tag is looked at only once there is a collider, so a body lacking both is first
        // reported for the collider.
        if (body->getComponent<Platform::BoxCollider>() == nullptr) {
            report(*body, "the train has no BoxCollider: cars drive through it");
        } else if (!body->compareTag(Constant::Tags::ExtraVehicle)) {
            report(*body, "the train is not tagged ExtraVehicle: a car that hits it does not tell it");
        }
    }

    // A tram runs its first five children along one of its routes; cars tell only carts they see as
    // extra vehicles.
    void checkTram(const Verkado::Tram& tram) {
        const Platform::SceneObject& object = tram.object();
        if (tram.paths.empty()) {
            report(object, "the tram has no route in paths");
        }
        const std::size_t carts = object.childCount();
        if (carts < static_cast<std::size_t>(Verkado::Tram::c_nNoOfCarts)) {
            report(object, "the tram has " + std::to_string(carts) + " carts, fewer than " +
                               std::to_string(Verkado::Tram::c_nNoOfCarts));
        }
        // The smaller number keeps the index within the children: a tram with three has its
        // shortage reported and those three checked, while children beyond the number of carts are
        // ignored.
        for (std::size_t i = 0; i < std::min(carts, static_cast<std::size_t>(Verkado::Tram::c_nNoOfCarts));
             ++i) {
            const Platform::SceneObject& cart = *object.children()[i];
            if (cart.getComponent<Platform::BoxCollider>() == nullptr) {
                report(cart, "the tram's cart has no BoxCollider: cars drive through it");
            } else if (!cart.compareTag(Constant::Tags::ExtraVehicle)) {
                report(cart,
                       "the tram's cart is not tagged ExtraVehicle: a car that hits it does not tell it");
            }
        }
    }

    void checkSoundDirector() {
        const std::vector<Verkado::SoundManager*> directors = world_.findAllActive<Verkado::SoundManager>();
        if (directors.size() != 1) {
            problems_.push_back(directors.empty()
                                    ? "the scene has no sound director (SoundManager): it is silent"
                                    : "the scene has " + std::to_string(directors.size()) +
                                          " sound directors (SoundManager): only the last "
                                          "created hears the game");
        }
        // Each director found is checked, even when there are several; with none the loop does
        // nothing.
        for (const Verkado::SoundManager* director : directors) {
            const std::string empty = director->EmptyClipSlots(Verkado::SoundManager::ClipSlots::All);
            if (!empty.empty()) {
                report(director->object(), "SoundManager has no clip in " + empty);
            }
        }
    }

    Platform::World& world_;
    std::vector<std::string>& problems_;
    // These lists borrow colliders from the world. The pointers hold because run neither advances
    // a frame nor changes the scene between collecting and using them.
    std::vector<const Platform::Collider*> roadEnds_;
    std::vector<const Platform::Collider*> nearEnds_;
    std::vector<const Platform::Collider*> laneFullCheckers_;
    std::vector<const Platform::Collider*> crossingLeaves_;
    std::vector<const Platform::Collider*> crossingEnds_;
};

} // namespace

// Checks one scene and puts any failure into the problem list instead of returning an error, so
// that checkLevels can go on with the next scene. Up to the loading of the scene a failure ends
// the check with that single problem, as there is no world to inspect.
LevelCheck checkLevel(const SimOptions& options, const std::string& scene) {
    LevelCheck check{scene, {}};
    LogTally log;
    // Outlives the runtime declared after it, so the folder is still there while the runtime shuts
    // down.
    std::unique_ptr<ScratchFolder> scratch;
    auto dataFolder = runDataFolder(options.dataFolder, scratch);
    if (!dataFolder) {
        check.problems.push_back(dataFolder.error().message);
        return check;
    }
    Platform::VirtualClock clock;
    auto created = Platform::Runtime::create(
        replayableGameRuntime(clock, options.seed, options.contentFolder, dataFolder.value()));
    if (!created) {
        check.problems.push_back(created.error().message);
        return check;
    }
    Platform::Runtime& runtime = *created.value();
    if (Platform::Status status = runtime.loadScene(scene); !status.ok()) {
        check.problems.push_back("the scene does not load: " + status.error().message);
        return check;
    }
    for (int i = 0; i < framesToSettle; ++i) {
        clock.advance(Platform::Time::fixedDeltaTime);
        runtime.runFrame();
    }
    // Logged errors go in ahead of the checker's own findings, which often makes the cause stand
    // before its effects.
    for (const std::string& line : log.errorLines()) {
        check.problems.push_back("logged: " + line);
    }
    SceneChecker(runtime.engine().world(), check.problems).run();
    return check;
}

// Returns an error only when the project settings cannot be read or a stop is requested; problems
// in a scene are part of the result. A scene named in the options is checked without reading the
// build list, so it need not be in it.
Platform::Result<nlohmann::ordered_json> checkLevels(const SimOptions& options) {
    std::vector<std::string> scenes;
    if (!options.scene.empty()) {
        scenes.push_back(options.scene);
    } else {
        auto settings = Platform::loadProjectSettings(options.contentFolder);
        if (!settings) {
            return settings.error();
        }
        // Scene 0 boots the game; the levels follow it.
        for (std::size_t i = 1; i < settings.value().scenes.size(); ++i) {
            scenes.push_back(settings.value().scenes[i].name);
        }
    }
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    std::size_t total = 0;
    for (const std::string& scene : scenes) {
        // Asked before each scene, so a scene under way is finished first. The error replaces the
        // results gathered so far.
        if (stopRequested()) {
            return Platform::Error{describeStop() + " before checking " + scene};
        }
        const LevelCheck check = checkLevel(options, scene);
        // The total over all scenes lets a caller see from one number whether anything was found.
        // With no levels to check it stays 0 beside an empty list.
        total += check.problems.size();
        levels.push_back({{"scene", check.scene}, {"problems", check.problems}});
    }
    return nlohmann::ordered_json{{"levels", levels}, {"problems", total}};
}

} // namespace App
