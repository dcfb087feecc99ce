#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "support/test_engine.h"

namespace PhysicsTesting {

// Writes every notification its object hears as "object: kind other", collisions with their contacts.
class Listener : public Platform::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<Platform::Collision> collisions;

    void onTriggerEntered(Platform::Collider& other) override { write("entered", other); }
    void onTriggerStayed(Platform::Collider& other) override { write("stayed", other); }
    void onTriggerLeft(Platform::Collider& other) override { write("left", other); }
    void onCollision(const Platform::Collision& collision) override {
        collisions.push_back(collision);
        write("collision", *collision.collider);
    }

private:
    void write(const char* kind, Platform::Collider& other) {
        log->push_back(object().name() + ": " + kind + " " + other.object().name());
    }
};

// Drives its body at a fixed velocity every physics step, as the game's cars do.
class Driver : public Platform::Component {
public:
    glm::vec3 velocity{0.0f};
    void onPhysicsStep() override { getComponent<Platform::RigidBody>()->setVelocity(velocity); }
};

// An engine on a virtual clock with a physics world at the game's scale, one physics step per frame.
class PhysicsTest : public testing::Test {
protected:
    PhysicsTest() { restartPhysics(noGravity()); }

    // A new world: the colliders and bodies alive now leave the old one and join it.
    void restartPhysics(const Platform::PhysicsSettings& settings) { t.runtime().installPhysics(settings); }

    static Platform::PhysicsSettings noGravity() {
        Platform::PhysicsSettings settings;
        settings.gravity = glm::vec3(0.0f);
        return settings;
    }

    Platform::PhysicsWorld& physics() { return *t.runtime().physics(); }
    void step(int count = 1) { t.steps(count, Platform::Time::fixedDeltaTime); }

    Platform::SceneObject& object(const std::string& name, const glm::vec3& position, int layer = 0) {
        Platform::SceneObject& made = t.world().createObject(name);
        made.transform().setPosition(position);
        made.setLayer(layer);
        return made;
    }
    Platform::BoxCollider& box(Platform::SceneObject& on, const glm::vec3& size, bool trigger = false) {
        auto* collider = on.addComponent<Platform::BoxCollider>();
        collider->setSize(size);
        collider->setTrigger(trigger);
        return *collider;
    }
    // A car: a dynamic body with a 0.05 x 0.04 x 0.1 box, long along z, listening to notifications.
    Platform::SceneObject& car(const std::string& name, const glm::vec3& position, const glm::vec3& velocity,
                               int layer = 0) {
        Platform::SceneObject& made = object(name, position, layer);
        made.addComponent<Platform::RigidBody>();
        box(made, carSize);
        listen(made);
        made.addComponent<Driver>()->velocity = velocity;
        return made;
    }
    Listener& listen(Platform::SceneObject& on) {
        auto* listener = on.addComponent<Listener>();
        listener->log = &log;
        return *listener;
    }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    static constexpr glm::vec3 carSize{0.05f, 0.04f, 0.1f};

    Testing::TestEngine t;
    std::vector<std::string> log;
};

} // namespace PhysicsTesting
