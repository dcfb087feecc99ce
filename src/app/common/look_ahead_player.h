#pragma once

#include <string>
#include <vector>

#include "app/common/input_script.h"
#include "app/common/lane_course.h"
#include "platform/core/input.h"
#include "platform/core/refs.h"

namespace Platform {
class BoxCollider;
}

namespace Verkado {
class Path;
}

namespace App {

// Plays a level as a careful player would, to record its winning input script: it starts the level,
// holds while no black car is about to reach a crossing with a counting lane, and lets go when one is.
// "About to" counts from when a white car let through by the light ahead of the crossing would get
// there, so that a crossing far behind its light is kept clear for longer.
// What it plays is kept as an input script; replayed with the same seed, it gives the same run.
//
// It minds black cars at the height of the counting lane they cross (a bridge crosses nothing
// below it), and the extra vehicles (trains, trams, planes, straight movers) on their way across the
// counting lanes past their lights, each taken to go on at the speed it moved at last frame. It sees
// them from the moment they are shown, off screen too: it records scripts, it does not judge whether a
// level is fair.
class LookAheadPlayer : public Platform::InputSource {
public:
    struct Settings {
        double startAt = 0.5;     // seconds of game time before the goal screen is tapped
        double lookAhead = 1.0;   // let go when a black car is this many seconds from a crossing ...
        double clearance = 0.25;  // ... or has passed it less than this long ago
        double minimumHold = 0.3; // the shortest press or pause, as a finger would make it
    };

    explicit LookAheadPlayer(Settings settings) : settings_(settings) {}
    LookAheadPlayer() : LookAheadPlayer(Settings{}) {}

    void poll(Platform::Input& input, const Platform::Time& time) override;
    // Someone else let go of the pointer (to tap a window): the next poll decides afresh.
    void letGo() { holding_ = false; }

    const InputScript& played() const { return played_; }

private:
    struct Crossing {
        const Verkado::Path* blackLane = nullptr;
        float along = 0.0f;     // distance along the black lane's course to the crossing
        float fromLight = 0.0f; // distance along the counting lane from its light to the crossing
        const Verkado::Path* countingLane = nullptr;
    };
    struct CourseOf {
        const Verkado::Path* lane = nullptr;
        LaneCourse course;
    };
    // A point of a counting lane past its light, and how long a car let through takes to get there.
    struct ExposedPoint {
        glm::vec3 position{0.0f};
        double fromLight = 0.0; // seconds
    };
    struct VehicleSeen {
        Platform::Ref<Platform::BoxCollider> body;
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        double at = 0.0;
    };

    void findCrossings();
    // How far along the counting lane the last of its lights before `along` stands; 0 without one.
    float lightBefore(const CourseOf& counting, float along) const;
    bool blackCarClose() const;
    void findExposedPoints();
    // Updates what it saw of the extra vehicles and tells whether one is about to cross a counting lane.
    bool extraVehicleClose(double now);
    void record(double time, const char* event);

    Settings settings_;
    InputScript played_;
    std::vector<CourseOf> courses_;
    std::vector<Crossing> crossings_;
    std::vector<ExposedPoint> exposed_;
    std::vector<VehicleSeen> vehicles_;
    bool started_ = false;
    bool holding_ = false;
    double lastChange_ = -1e9;
};

// A played script as a file: a comment header, then "<seconds> <event>" lines with the times in
// milliseconds, rounded down so that every event still fires in the frame it was played in.
std::string formatPlayedScript(const InputScript& script, const std::string& header);

} // namespace App
