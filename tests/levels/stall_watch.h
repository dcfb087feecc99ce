#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Verkado {
class Cars;
}

namespace LevelTesting {

// Watches the running level for cars that stand still with nothing to hold them: a car that, without
// moving, has spent longer than the limit (game time) with every light of its lane green, no car just
// ahead of it and no crosswalk to wait at. Wrecks are not watched: a crash ends the level.
//
// After every frame: each driving car keeps the point where it came to stand and how long it has been
// free there; time held by a red light or a car ahead does not count, moving away from the point
// starts afresh; a count past the limit is reported once per car.
class StallWatch {
public:
    explicit StallWatch(double limitSeconds) : limit_(limitSeconds) {}

    void afterFrame();
    // One line per car that stalled: the car, its lane, where, and since when.
    const std::vector<std::string>& stalls() const { return stalls_; }

private:
    struct Standing {
        glm::vec3 at{0.0f};
        double since = 0.0;       // when it came to stand there
        double seenAt = 0.0;      // the last frame it was looked at
        double freeSeconds = 0.0; // of the time since, how long nothing held it
        bool reported = false;
    };

    double limit_;
    std::map<const Verkado::Cars*, Standing> standing_;
    std::vector<std::string> stalls_;
};

} // namespace LevelTesting
