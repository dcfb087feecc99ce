// The step's shortcuts (work skipped for bodies at rest, untouched or unable to turn) must leave the
// simulation as it would be without them.

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace Platform;
using namespace PhysicsTesting;

namespace {

class PhysicsStepTest : public PhysicsTest {
protected:
    // Without gravity, a still "car" on layer 1, which layer 2 does not meet.
    void carOnLayerOneThatLayerTwoMisses() {
        PhysicsSettings settings = noGravity();
        settings.collisionMatrix.setCollides(1, 2, false);
        restartPhysics(settings);
        car("car", {0, 0, 0}, {0, 0, 0}, 1);
    }
    // Five steps, then how often "car" entered and left "zone" in them.
    std::string carZoneChanges() {
        step(5);
        const int entered = count("car: entered zone");
        const int left = count("car: left zone");
        log.clear();
        return std::to_string(entered) + " entered, " + std::to_string(left) + " left";
    }
};

constexpr float castRadius = 0.0075f;
constexpr float carSpeed = 1.25f;

class GravityStepTest : public PhysicsTest {
protected:
    GravityStepTest() { restartPhysics(PhysicsSettings{}); }
};

TEST_F(GravityStepTest, ACarThatCannotTurnRestsOnOnePointAndDrivesLikeOneThatCan) {
    box(object("road", {0, -0.05f, 0}), {4.0f, 0.1f, 4.0f});
    SceneObject& free = car("free", {-0.5f, 0.021f, 0}, {0, 0, 0});
    SceneObject& frozen = car("frozen", {0.5f, 0.021f, 0}, {0, 0, 0});
    frozen.getComponent<RigidBody>()->setConstraints(RigidBodyConstraints::freezeRotation());
    step(20);
    for (SceneObject* driven : {&free, &frozen}) {
        driven->getComponent<Driver>()->velocity = {0, 0, carSpeed};
    }
    step(20);
    EXPECT_EQ(frozen.getComponent<Listener>()->collisions.at(0).contacts.size(), 1u); // one support point
    EXPECT_EQ(free.getComponent<Listener>()->collisions.at(0).contacts.size(), 4u);   // the four corners
    EXPECT_NEAR(frozen.transform().position().y, carSize.y / 2, 1e-3f);
    // Friction takes off the same speed from both.
    EXPECT_NEAR(frozen.transform().position().z, free.transform().position().z, 1e-5f);
    EXPECT_LT(frozen.transform().position().z, 20 * carSpeed * Time::fixedDeltaTime);
}

TEST_F(PhysicsStepTest, BodiesThatDoNotTurnKeepTheirRotationExactly) {
    const glm::quat turned = Transform::fromEuler({13, 37, 21}); // tilted on every axis
    SceneObject& waiting = car("waiting", {0, 0, 0}, {0, 0, 0});
    SceneObject& going = car("going", {1, 0, 0}, {0, 0, carSpeed});
    for (SceneObject* placed : {&waiting, &going}) {
        placed->transform().setRotation(turned);
    }
    const glm::quat held = going.transform().rotation();
    step();
    const glm::mat4 waitingAt = waiting.transform().localToWorld();
    step(20);
    EXPECT_EQ(waiting.transform().localToWorld(), waitingAt); // not moved by rounding either
    EXPECT_FALSE(waiting.getComponent<RigidBody>()->isSleeping());
    EXPECT_EQ(going.transform().rotation(), held);
    EXPECT_NEAR(going.transform().position().z, 21 * carSpeed * Time::fixedDeltaTime, 1e-4f);
}

TEST_F(GravityStepTest, ABodyTouchingNothingStillFallsUnderGravity) {
    SceneObject& falling = object("falling", {0, 1, 0});
    falling.addComponent<RigidBody>();
    box(falling, carSize);
    step(10);
    const float g = PhysicsSettings{}.gravity.y;
    EXPECT_NEAR(falling.getComponent<RigidBody>()->velocity().y, 10 * g * Time::fixedDeltaTime, 1e-5f);
    // Each step moves it by the velocity after that step's gravity.
    EXPECT_NEAR(falling.transform().position().y, 1 + 55 * g * Time::fixedDeltaTime * Time::fixedDeltaTime,
                1e-5f);
}

TEST_F(PhysicsStepTest, ASleepingBodyPutElsewhereIsMetWhereItWasPut) {
    // Moved by its body, or by moving the object of its second collider, while it sleeps.
    for (const bool byChild : {false, true}) {
        restartPhysics(noGravity());
        log.clear();
        SceneObject& parked = car("parked", {2, 0, 0}, {0, 0, 0});
        parked.getComponent<Driver>()->setEnabled(false);
        SceneObject& trailer = t.world().createObject("trailer", &parked);
        trailer.transform().setLocalPosition({0, 0, -1});
        box(trailer, carSize);
        RigidBody& body = *parked.getComponent<RigidBody>();
        step();
        body.sleep();
        if (byChild) {
            trailer.transform().setPosition({0, 0, 0.3f}); // into the path of the car below
        } else {
            body.setPosition({0, 0, 1.3f}); // its trailer into that path
        }
        car("driven", {0, 0, 0}, {0, 0, carSpeed});
        step(20);
        EXPECT_EQ(count("driven: collision trailer"), 1) << byChild;
        t.world().destroyAll();
    }
}

TEST_F(PhysicsStepTest, ACarPutOnAnotherLayerAsItSpawnsIsFoundOnThatLayer) {
    SceneObject& spawned = car("spawned", {0, 0, 0.2f}, {0, 0, 0});
    spawned.setLayer(3); // before its body joins the simulation, as the game's lanes do
    step();
    const auto hitsOn = [&](int layer) {
        return physics()
            .sphereCastAll({0, 0, 0}, castRadius, {0, 0, 1}, 0.3f, LayerMask::ofLayer(layer))
            .size();
    };
    EXPECT_EQ(hitsOn(3), 1u);
    EXPECT_EQ(hitsOn(0), 0u);
}

// The step looks only at objects that changed since it last looked: a collider added to a parked
// car while the car was briefly on another layer still ends up on the car's layer, and a trigger that
// took the place of a removed one in the world's lists is still heard when it moves.
TEST_F(PhysicsStepTest, ObjectsThatChangedBetweenStepsAreMetAsTheyAreNow) {
    SceneObject& parked = car("parked", {0, 0, 0.2f}, {0, 0, 0});
    step(3);
    parked.setLayer(3);
    box(parked, {0.01f, 0.01f, 0.01f}); // on the car's own object, joining on layer 3
    parked.setLayer(0);
    step();
    const auto hitsOn = [&](int layer) {
        return physics()
            .sphereCastAll({0, 0, 0}, castRadius, {0, 0, 1}, 0.3f, LayerMask::ofLayer(layer))
            .size();
    };
    EXPECT_EQ(hitsOn(3), 0u) << "the car's colliders stay on its layer";
    EXPECT_EQ(hitsOn(0), 2u);

    SceneObject& first = object("first", {1, 0, 0});
    box(first, {0.1f, 0.1f, 0.1f}, true);
    SceneObject& last = object("last", {2, 0, 0});
    box(last, {0.1f, 0.1f, 0.1f}, true);
    listen(last);
    step();
    t.world().destroy(first);
    step();
    last.transform().setPosition({0, 0, 0.2f}); // onto the parked car
    step();
    EXPECT_EQ(count("last: entered parked"), 2); // both of the car's boxes
}

TEST_F(PhysicsStepTest, CarsWaitingCloseTogetherStayPutAndMoveOnceOneIsDriven) {
    SceneObject& front = car("front", {0, 0, 0}, {0, 0, 0});
    front.getComponent<Driver>()->setEnabled(false);
    SceneObject& back = car("back", {0, 0, -0.11f}, {0, 0, 0}); // a hundredth behind its tail
    step(30);
    EXPECT_EQ(front.transform().position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(back.transform().position(), glm::vec3(0, 0, -0.11f));
    EXPECT_EQ(count("back: collision front"), 0);
    back.getComponent<Driver>()->velocity = {0, 0, carSpeed};
    step(10);
    EXPECT_EQ(count("back: collision front"), 1);
    EXPECT_GT(front.transform().position().z, 0.1f); // pushed along
}

// Trigger pairs with a body on one side or both, found whichever side moves, reported once each way.
TEST_F(PhysicsStepTest, EveryKindOfTriggerPairEntersOnceAndLeavesOnce) {
    struct Case {
        const char* name;
        bool movingIsTrigger;
        bool standingIsTrigger;
        bool standingHasBody;
        glm::vec3 movingSize;
    };
    const Case cases[] = {
        {"car through a static trigger", false, true, false, carSize},
        {"moving trigger through a static trigger", true, true, false, carSize},
        {"moving trigger through a static box", true, false, false, carSize},
        {"moving trigger through a parked car", true, false, true, carSize},
        {"car through a parked trigger", false, true, true, carSize},
        {"large moving trigger through a static trigger", true, true, false, {0.05f, 0.04f, 4.0f}},
    };
    for (const Case& c : cases) {
        restartPhysics(noGravity());
        log.clear();
        SceneObject& standing = object("standing", {0, 0, 0.5f});
        box(standing, {0.2f, 0.2f, 0.02f}, c.standingIsTrigger);
        listen(standing);
        if (c.standingHasBody) {
            standing.addComponent<RigidBody>()->setKinematic(true);
        }
        SceneObject& moving = car("moving", {0, 0, -2.2f}, {0, 0, 2 * carSpeed});
        moving.getComponent<BoxCollider>()->setSize(c.movingSize);
        moving.getComponent<BoxCollider>()->setTrigger(c.movingIsTrigger);
        step(100);
        EXPECT_EQ(count("moving: entered standing"), 1) << c.name;
        EXPECT_EQ(count("moving: left standing"), 1) << c.name;
        EXPECT_EQ(count("standing: entered moving"), 1) << c.name;
        EXPECT_EQ(count("standing: left moving"), 1) << c.name;
        EXPECT_EQ(count("moving: collision standing"), 0) << c.name;
        t.world().destroyAll();
    }
}

// A car standing still keeps what it found of the static triggers around it; whatever changes about a
// trigger (its place, its size, its layer) is still heard at once.
TEST_F(PhysicsStepTest, AWaitingCarHearsEveryChangeOfTheTriggerBesideIt) {
    carOnLayerOneThatLayerTwoMisses();
    SceneObject& zone = object("zone", {0.3f, 0, 0});
    BoxCollider& trigger = box(zone, {0.1f, 0.1f, 0.1f}, true);
    step(5);
    EXPECT_TRUE(log.empty());
    zone.transform().setPosition({0.05f, 0, 0});
    EXPECT_EQ(carZoneChanges(), "1 entered, 0 left") << "moved onto the car";
    trigger.setSize({0.02f, 0.1f, 0.1f});
    EXPECT_EQ(carZoneChanges(), "0 entered, 1 left") << "shrunk off it";
    trigger.setSize({0.1f, 0.1f, 0.1f});
    EXPECT_EQ(carZoneChanges(), "1 entered, 0 left") << "grown back";
    zone.setLayer(2);
    EXPECT_EQ(carZoneChanges(), "0 entered, 1 left") << "put on a layer the car's does not meet";
    zone.setLayer(0);
    EXPECT_EQ(carZoneChanges(), "1 entered, 0 left") << "put back";
    zone.transform().setPosition({0.3f, 0, 0});
    EXPECT_EQ(carZoneChanges(), "0 entered, 1 left") << "moved away";
}

// Static colliders are looked at only when one of their objects changed, however it changed: moved
// with its parent (twice between two steps, the second while it is stale already), put on another
// layer, or moved after its collider left the world and came back.
TEST_F(PhysicsStepTest, AWaitingCarHearsTriggersMovedAnyWayAfterQuietSteps) {
    carOnLayerOneThatLayerTwoMisses();
    SceneObject& gate = object("gate", {0.3f, 0, 0});
    SceneObject& zone = t.world().createObject("zone", &gate);
    BoxCollider& trigger = box(zone, {0.1f, 0.1f, 0.1f}, true);
    SceneObject& other = object("other", {0.3f, 0, 0.5f});
    box(other, {0.1f, 0.1f, 0.1f}, true);
    EXPECT_EQ(carZoneChanges(), "0 entered, 0 left");
    gate.transform().setPosition({0.05f, 0, 0});
    EXPECT_EQ(carZoneChanges(), "1 entered, 0 left") << "moved with its parent";
    gate.transform().setPosition({0.2f, 0, 0});
    gate.transform().setPosition({0.3f, 0, 0});
    EXPECT_EQ(carZoneChanges(), "0 entered, 1 left") << "moved twice between two steps";
    gate.transform().setPosition({0.05f, 0, 0});
    zone.setLayer(2);
    EXPECT_EQ(carZoneChanges(), "0 entered, 0 left") << "moved onto a layer the car's does not meet";
    zone.setLayer(0);
    EXPECT_EQ(carZoneChanges(), "1 entered, 0 left") << "put back";
    trigger.setEnabled(false);
    EXPECT_EQ(carZoneChanges(), "0 entered, 1 left") << "left the world";
    trigger.setEnabled(true);
    t.world().destroy(other); // its place in the world's lists goes to the trigger that came back
    EXPECT_EQ(carZoneChanges(), "1 entered, 0 left") << "came back";
    gate.transform().setPosition({0.3f, 0, 0});
    EXPECT_EQ(carZoneChanges(), "0 entered, 1 left") << "moved after coming back";
}

// Moved by game code, a kinematic body gets the velocities of its moves, however it turned the step
// before (the turn of a body that keeps its rotation is worked out once).
TEST_F(PhysicsStepTest, AKinematicBodyHasTheVelocitiesOfEachMove) {
    SceneObject& cart = object("cart", {0, 0, 0});
    RigidBody& body = *cart.addComponent<RigidBody>();
    body.setKinematic(true);
    box(cart, {0.05f, 0.04f, 0.1f});
    step();
    constexpr float dt = Time::fixedDeltaTime;
    const glm::vec3 move{0, 0, 0.02f};
    const auto moveAndStep = [&](float turnDegrees) {
        cart.transform().setPositionAndRotation(cart.transform().position() + move,
                                                cart.transform().rotation() *
                                                    Transform::fromEuler({0, turnDegrees, 0}));
        step();
    };
    const glm::vec3 straight(0.0f);
    const glm::vec3 turning(0, glm::radians(3.0f) / dt, 0);
    for (const float turn : {0.0f, 0.0f, 3.0f, 3.0f, 0.0f, 0.0f, 3.0f}) {
        moveAndStep(turn);
        const glm::vec3 expected = turn == 0.0f ? straight : turning;
        EXPECT_NEAR(body.velocity().z, move.z / dt, 1e-3f) << turn;
        EXPECT_NEAR(body.angularVelocity().y, expected.y, 1e-2f) << turn;
        EXPECT_NEAR(body.angularVelocity().x, 0.0f, 1e-4f) << turn;
    }
    step();
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f)) << "left where it was";
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-4f);
}

} // namespace
