#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/layers.h"
#include "platform/core/result.h"

namespace Platform {

// Which layers collide with which: one row of bits per layer, kept symmetric. Everything collides
// with everything until told otherwise.
class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(0xffffffffu); }

    bool collides(int layerA, int layerB) const;
    void setCollides(int layerA, int layerB, bool collides);
    std::uint32_t row(int layer) const { return rows_[static_cast<std::size_t>(layer & 31)]; }

private:
    std::array<std::uint32_t, LayerNames::count> rows_;
};

// Tuning of the simulation at this game's scale (a car is about 0.1 units long). Bullet's defaults
// assume metres; these replace them.
struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Rounding of box edges inside Bullet's contact generation (casts and triggers are exact anyway);
    // shapes this close count as touching.
    float collisionMargin = 0.0005f;
    // How far apart shapes get contact points, so that the solver stops them before they overlap: more
    // than two fast bodies close in one step (a train and a car: 3.4 units a second, 0.07 a step).
    float contactOffset = 0.08f;
    // A body whose speeds stay under both thresholds for sleepDelay seconds falls asleep.
    float sleepLinearSpeed = 0.004f;
    float sleepAngularSpeed = 0.05f;
    float sleepDelay = 2.0f;
    int solverIterations = 6;
    CollisionMatrix collisionMatrix;
};

// Reads the "physics" section of the project settings:
//   { "gravity": [0, -9.81, 0], "collisionMargin": 0.0005, "contactOffset": 0.08,
//     "sleepLinearSpeed": 0.004, "sleepAngularSpeed": 0.05, "sleepDelay": 2, "solverIterations": 6,
//     "ignoreCollisions": [["Road", "Road"], ["CarCollisionLayer1", "CarCollisionLayer2"]] }
// Every key is optional; a wrong type, a value out of range, an unknown key or an unknown layer name
// is an error naming the file and the key.
Result<PhysicsSettings> parsePhysicsSettings(const nlohmann::json& section, const LayerNames& layers,
                                             std::string_view fileName);

} // namespace Platform
