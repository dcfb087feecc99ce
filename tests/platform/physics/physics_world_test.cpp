/*
 * Runs small scenes through the physics world and checks what sphere casts find, which
 * notifications components receive and where bodies end up. A test builds objects with the
 * fixture's helpers, advances them with step(), then reads cast hits, body state or the shared
 * text log, where listeners leave lines such as "car: entered gate". The log keeps growing until
 * it is cleared, so a scene played in several phases clears it between them. Tests that build a
 * scene repeatedly also destroy its objects, so that no run meets leftovers of the one before.
 * Expected distances follow from the geometry: boxes are given by full size, and a hit distance is
 * how far the sphere's centre travels until its surface touches.
 */
#include <algorithm>
#include <functional>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace Platform;
using namespace PhysicsTesting;

namespace {

using PhysicsWorldTest = PhysicsTest;

// The radius is subtracted in most expected distances: a face 0.05 ahead is hit at 0.0425.
// Changing it or the reach shifts the rounded distances and near misses written as literals below.
constexpr float worldCastRadius = 0.0075f;
constexpr float castReach = 0.0625f;
constexpr float worldCarSpeed = 1.25f;

TEST_F(PhysicsWorldTest, SphereCastFindsATenthUnitBoxAtTheExpectedDistance) {
    box(object("box", {0.0f, 0.0f, 0.1f}), glm::vec3(0.1f));
    struct Case {
        glm::vec3 origin;
        float distance; // to the face at z = 0.05, or the edge at x = 0.05
    };
    // The centre passes 0.0065 outside the edge, less than the radius, so contact comes when the
    // edge is sqrt(0.0075² - 0.0065²), about 0.0037, ahead in z. The expected distance is
    // therefore about 0.0463, further than the 0.0425 of a frontal hit.
    const float graze = 0.05f + worldCastRadius - 0.001f; // the sphere only clips the box's side edge
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.05f - worldCastRadius},
        {{0.03f, -0.02f, 0.01f}, 0.04f - worldCastRadius},
        {{graze, 0.0f, 0.0f}, 0.05f - std::sqrt(worldCastRadius * worldCastRadius - 0.0065f * 0.0065f)},
    };
    for (const Case& c : cases) {
        const auto hits =
            physics().sphereCastAll(c.origin, worldCastRadius, {0, 0, 1}, castReach, LayerMask::everything());
        // Asserted rather than expected, because the lines below read hits[0].
        ASSERT_EQ(hits.size(), 1u) << c.origin.x;
        EXPECT_NEAR(hits[0].distance, c.distance, 1e-4f) << c.origin.x;
        EXPECT_EQ(hits[0].object->name(), "box");
    }
    // Just out of reach, and just past the side.
    EXPECT_TRUE(
        physics()
            .sphereCastAll({0, 0, -0.0201f}, worldCastRadius, {0, 0, 1}, castReach, LayerMask::everything())
            .empty());
    // The first miss needs 0.0701 - 0.0075 = 0.0626 of travel against a reach of 0.0625. This one
    // passes 0.0576 from the centre line, where touching would need at most 0.05 + 0.0075 =
    // 0.0575.
    EXPECT_TRUE(
        physics()
            .sphereCastAll({0.0576f, 0, 0}, worldCastRadius, {0, 0, 1}, castReach, LayerMask::everything())
            .empty());
}

TEST_F(PhysicsWorldTest, SphereCastListsEveryHitNearestFirstFilteredByMaskAndTriggers) {
    box(object("start", {0.0f, 0.0f, 0.0f}, 1), glm::vec3(0.02f), true); // overlaps the sphere at its start
    box(object("far", {0.0f, 0.0f, 0.06f}, 1), glm::vec3(0.02f));
    // Created after "far" although it lies nearer, so the expected order can only come from
    // sorting by distance and not from creation order.
    box(object("near", {0.0f, 0.0f, 0.03f}, 2), glm::vec3(0.02f));
    // Its nearest face is at z = -0.04, beyond the sphere's own 0.0075, so it must be missing from
    // every list, even the unfiltered one.
    box(object("behind", {0.0f, 0.0f, -0.05f}, 1), glm::vec3(0.02f));
    const auto names = [&](LayerMask mask, TriggerHits triggers) {
        std::vector<std::string> found;
        // The direction has length 2 on purpose: distances must still come out in world units, as
        // for a unit direction.
        for (const SphereCastHit& hit :
             physics().sphereCastAll({0, 0, 0}, worldCastRadius, {0, 0, 2}, castReach, mask, triggers)) {
            // Distances become whole ten-thousandths so that name, order and distance compare as
            // one string. For "near", the face at 0.02 less the radius gives 0.0125, written as
            // near@125.
            found.push_back(hit.object->name() + "@" + std::to_string(int(std::round(hit.distance * 1e4f))));
        }
        return found;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(LayerMask::everything(), TriggerHits::Include),
              (Names{"start@0", "near@125", "far@425"}));
    EXPECT_EQ(names(LayerMask::ofLayer(1), TriggerHits::Include), (Names{"start@0", "far@425"}));
    // Both "start" and "far" are on layer 1, so only the trigger filter can remove "start" here.
    EXPECT_EQ(names(LayerMask::ofLayer(1), TriggerHits::Ignore), (Names{"far@425"}));
    EXPECT_EQ(names(LayerMask::ofLayer(3), TriggerHits::Include), Names{});

    // The trigger argument is left at its default, which includes triggers, so the first hit is
    // the overlapped "start" at distance 0.
    const auto startHit =
        physics().sphereCastAll({0, 0, 0}, worldCastRadius, {0, 0, 1}, castReach, LayerMask::ofLayer(1));
    ASSERT_FALSE(startHit.empty());
    EXPECT_EQ(startHit[0].normal, glm::vec3(0, 0, -1)); // a start overlap faces against the cast
}

// A cast kept in a memo is answered again without sweeping only while nothing near it changed: each
// change below alters what the same cast finds, and the memo must find that too.
TEST_F(PhysicsWorldTest, RepeatedCastSeesEveryChangeNearItsPath) {
    const glm::vec3 origin{0.0f, 0.0f, 0.0f};
    const glm::vec3 ahead{0.0f, 0.0f, 1.0f};
    const auto names = [](const std::vector<SphereCastHit>& hits) {
        std::vector<std::string> found;
        for (const SphereCastHit& hit : hits) {
            found.push_back(hit.object->name() + "@" + std::to_string(int(std::round(hit.distance * 1e4f))));
        }
        return found;
    };
    struct Case {
        const char* change;
        // Takes both objects so that all changes share one signature; std::function also holds the
        // lambdas that capture the fixture to step or to create objects.
        std::function<void(SceneObject& target, SceneObject& aside)> apply;
    };
    const Case cases[] = {
        {"a body's transform moves it into the path",
         [](SceneObject&, SceneObject& aside) {
             // The car is 0.1 long in z, so at z = 0.03 it reaches back past the origin and the
             // cast starts inside it.
             aside.transform().setPosition({0.0f, 0.0f, 0.03f});
         }},
        {"a body is driven into the path",
         [this](SceneObject&, SceneObject& aside) {
             // Here the simulation moves the body and no transform is written, so the memo has to
             // notice movement that comes out of a step too.
             aside.getComponent<Driver>()->velocity = {-worldCarSpeed, 0.0f, 0.0f};
             step(3);
             aside.getComponent<Driver>()->velocity = glm::vec3(0.0f);
             step();
         }},
        {"the hit collider moves a little",
         [](SceneObject& target, SceneObject&) {
             // A shift of only 0.005 changes the hit from target@325 to target@275. A memo that
             // tolerated small movements would still answer 325.
             target.transform().setPosition({0.0f, 0.0f, 0.045f});
         }},
        {"the hit collider is disabled",
         [](SceneObject& target, SceneObject&) { target.getComponent<BoxCollider>()->setEnabled(false); }},
        {"the hit collider grows",
         [](SceneObject& target, SceneObject&) {
             // The centre stays in place while the near face moves from 0.04 to 0.02, so the hit
             // becomes target@125. Watching positions alone would miss this.
             target.getComponent<BoxCollider>()->setSize(glm::vec3(0.06f));
         }},
        {"the hit object leaves the cast's layers",
         [](SceneObject& target, SceneObject&) { target.setLayer(3); }},
        {"a collider is added in the path",
         [this](SceneObject&, SceneObject&) {
             // The new box is no part of the remembered answer. Its face at 0.015 puts added@75 in
             // front of the target, so checking only the colliders already hit is not enough.
             box(object("added", {0.0f, 0.0f, 0.02f}), glm::vec3(0.01f));
         }},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty world and an empty memo, since the changes are not
        // undone and would otherwise carry over into the next case.
        t.world().destroyAll();
        SceneObject& target = object("target", {0.0f, 0.0f, 0.05f});
        box(target, glm::vec3(0.02f));
        SceneObject& aside = car("aside", {0.1f, 0.0f, 0.03f}, glm::vec3(0.0f));
        step();
        SphereCastMemo memo;
        const auto cast = [&] {
            // This overload leaves its answer in the memo, which is read back through hits(). The
            // same memo must serve both casts of a case, or the second would have nothing to
            // reuse.
            physics().sphereCastAll(origin, worldCastRadius, ahead, castReach, LayerMask::ofLayer(0), memo);
            return names(memo.hits());
        };
        const auto before = cast();
        ASSERT_EQ(before, std::vector<std::string>{"target@325"}) << c.change;
        // A step in which nothing moves, then the change, seen by the first cast after it.
        step();
        c.apply(target, aside);
        const auto after = cast();
        // Two checks are needed: the first proves that the change really affects this cast, the
        // second that the memo's answer is complete and equals that of a cast without a memo.
        EXPECT_NE(after, before) << c.change;
        EXPECT_EQ(after, names(physics().sphereCastAll(origin, worldCastRadius, ahead, castReach,
                                                       LayerMask::ofLayer(0))))
            << c.change;
    }
}

TEST_F(PhysicsWorldTest, CarsDrivenHeadOnCollideOnceEachWithNormalsPushingThemApart) {
    Listener& north = *car("north", {0, 0, -0.2f}, {0, 0, worldCarSpeed}).getComponent<Listener>();
    Listener& south = *car("south", {0, 0, 0.2f}, {0, 0, -worldCarSpeed}).getComponent<Listener>();
    step(40); // they meet after about six steps and keep pushing into each other
    EXPECT_EQ(count("north: collision south"), 1);
    EXPECT_EQ(count("south: collision north"), 1);
    // Contact lasts for most of the 40 steps, yet only its beginning is reported. The assertion
    // also guards the collisions[0] reads below.
    ASSERT_EQ(north.collisions.size(), 1u);
    ASSERT_EQ(south.collisions.size(), 1u);
    // Each listener gets the normal from its own side, pointing away from the other car: north
    // came from negative z and is pushed back to -z, south to +z.
    for (const auto& [listener, away] : {std::pair{&north, -1.0f}, std::pair{&south, 1.0f}}) {
        const Collision& hit = listener->collisions[0];
        ASSERT_FALSE(hit.contacts.empty());
        EXPECT_GT(glm::dot(hit.contacts[0].normal, glm::vec3(0, 0, away)), 0.99f);
        EXPECT_EQ(hit.contacts.size(), 4u); // the corners of the touching faces
        for (const ContactPoint& point : hit.contacts) {
            EXPECT_NEAR(point.point.z, 0.0f, 1e-3f);
            EXPECT_NEAR(std::abs(point.point.x), carSize.x / 2, 1e-4f);
            // Negative separation means overlap, so up to 0.001 of penetration is accepted.
            EXPECT_GT(point.separation, -1e-3f); // stopped at the surface, not caught inside
        }
    }
}

TEST_F(PhysicsWorldTest, CarThroughATriggerGateEntersOnceAndLeavesOnce) {
    SceneObject& gate = object("gate", {0, 0, 0});
    box(gate, {0.2f, 0.2f, 0.02f}, true);
    listen(gate);
    car("car", {0, 0, -0.3f}, {0, 0, worldCarSpeed});
    // Must be long enough for the car to clear the gate completely: it touches from about z =
    // -0.06 to 0.06, half its length plus half the gate's on either side.
    step(40);
    EXPECT_EQ(count("car: entered gate"), 1);
    EXPECT_EQ(count("car: left gate"), 1);
    EXPECT_GT(count("car: stayed gate"), 0);
    const auto at = [&](const std::string& line) {
        // Gives the index of the first matching line, or the log's size when there is none. A
        // missing line would thus count as last, which is why the counts are checked before the
        // order.
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    EXPECT_LT(at("car: entered gate"), at("car: stayed gate"));
    EXPECT_LT(at("car: stayed gate"), at("car: left gate"));
    EXPECT_EQ(count("gate: entered car"), 1);
    EXPECT_EQ(count("gate: left car"), 1);
}

// A component is told what its type overrides, also where a base between it and Component does.
TEST_F(PhysicsWorldTest, ComponentsHearTheNotificationsTheirTypesOverride) {
    // Overrides nothing itself, so its notifications can only be found through Listener. Looking
    // at the most derived type alone would leave it silent.
    struct HeardThroughItsBase : Listener {};
    // Overrides a single notification. It sits on the same gate as the other component, so each
    // must be told according to its own type and not according to the object.
    struct EntersOnly : Component {
        int entered = 0;
        void onTriggerEntered(Collider& /*other*/) override { ++entered; }
    };
    SceneObject& gate = object("gate", {0, 0, 0});
    box(gate, {0.2f, 0.2f, 0.02f}, true);
    gate.addComponent<HeardThroughItsBase>()->log = &log;
    const EntersOnly& entersOnly = *gate.addComponent<EntersOnly>();
    car("car", {0, 0, -0.3f}, {0, 0, worldCarSpeed});
    step(40);
    EXPECT_EQ(entersOnly.entered, 1);
    EXPECT_EQ(count("gate: entered car"), 1);
    EXPECT_GT(count("gate: stayed car"), 0);
    EXPECT_EQ(count("gate: left car"), 1);
}

// Volumes spanning more grid cells on each axis than fit a 64-bit count when multiplied: they are
// kept out of the grid like any large one and still meet what they hold.
TEST_F(PhysicsWorldTest, VolumesAsLargeAsTheWorldStillMeetTheCarsInsideThem) {
    SceneObject& sphere = object("sphere", {0, 0, 0});
    sphere.addComponent<SphereCollider>()->setRadius(300000.0f);
    sphere.getComponent<SphereCollider>()->setTrigger(true);
    box(object("box", {0, 0, 0}), glm::vec3(600000.0f), true);
    car("car", {0, 0, 0}, {0, 0, worldCarSpeed});
    // The car starts at the centre of both volumes and overlaps them from the first step; the
    // further steps are there for the stay notifications.
    step(3);
    EXPECT_EQ(count("car: entered sphere"), 1);
    EXPECT_EQ(count("car: entered box"), 1);
    EXPECT_GT(count("car: stayed box"), 0);
}

TEST_F(PhysicsWorldTest, LayerMatrixFiltersCollisionsAndTriggersBothWays) {
    struct Case {
        int carLayer;
        int otherLayer; // of the oncoming car and of a trigger gate behind it
        bool meet;
    };
    // The matrix is set for the pair 1, 2 only, so the case 2/1 shows that the setting holds in
    // both orders. The last two cases show that other pairs, and a layer with itself, still
    // collide.
    for (const Case c : {Case{1, 2, false}, Case{2, 1, false}, Case{1, 1, true}, Case{2, 3, true}}) {
        PhysicsSettings settings = noGravity();
        settings.collisionMatrix.setCollides(1, 2, false);
        restartPhysics(settings);
        log.clear();
        SceneObject& driven = car("car", {0, 0, -0.2f}, {0, 0, worldCarSpeed}, c.carLayer);
        car("other", {0, 0, 0.2f}, {0, 0, -worldCarSpeed}, c.otherLayer);
        box(object("gate", {0, 0, 0.6f}, c.otherLayer), {0.2f, 0.2f, 0.02f}, true);
        // Long enough for an unhindered car to pass the gate: its tail clears the far face, at z =
        // 0.61, once its centre is beyond 0.66, hence the limit of 0.7 below.
        step(60);
        const std::string layers = std::to_string(c.carLayer) + "/" + std::to_string(c.otherLayer);
        EXPECT_EQ(count("car: collision other"), c.meet ? 1 : 0) << layers;
        EXPECT_EQ(count("other: collision car"), c.meet ? 1 : 0) << layers;
        if (!c.meet) {
            // It drove through the other car and through the gate without a word.
            EXPECT_GT(driven.transform().position().z, 0.7f) << layers;
            EXPECT_TRUE(log.empty()) << layers;
        }
        // A restarted physics world adopts the objects that exist, so these must go before the
        // next case restarts it.
        t.world().destroyAll();
    }
}

TEST_F(PhysicsWorldTest, ColliderSwitchedToTriggerStopsCollidingAtOnce) {
    SceneObject& wreck = car("wreck", {0, 0, 0.0f}, {0, 0, 0});
    // Freezing all six axes keeps the wreck from being pushed along, so the blocked position
    // depends only on the two half lengths of 0.05.
    wreck.getComponent<RigidBody>()->setConstraints({true, true, true, true, true, true}); // a wall, for now
    SceneObject& driven = car("car", {0, 0, -0.2f}, {0, 0, worldCarSpeed});
    step(20);
    ASSERT_EQ(count("car: collision wreck"), 1);
    const float blockedAt = driven.transform().position().z;
    EXPECT_NEAR(blockedAt, -0.1f, 2e-3f); // nose against the wreck's tail

    wreck.getComponent<BoxCollider>()->setTrigger(true);
    wreck.getComponent<Driver>()->velocity = glm::vec3(0.0f);
    step();
    // A full step of travel straight away: the contact from the step before must not hold the car
    // back once the collider is a trigger.
    EXPECT_NEAR(driven.transform().position().z, blockedAt + worldCarSpeed * Time::fixedDeltaTime, 1e-4f);
    step(10);
    EXPECT_EQ(count("car: collision wreck"), 1);
    EXPECT_EQ(count("car: entered wreck"), 1); // a trigger now, with the car inside it
}

// Moves its kinematic body's transform every frame, as trains and trams do.
class TrackMover : public Component {
public:
    glm::vec3 velocity{0.0f};
    // Writes the transform by frame time and never sets a velocity, so the speed that reaches the
    // car must be derived from the movement of the body.
    void onFrame() override { transform().translate(velocity * Engine::current().time().deltaTime()); }
};

TEST_F(PhysicsWorldTest, KinematicTrainPushesTheCarItHits) {
    SceneObject& train = object("train", {-0.5f, 0, 0});
    train.addComponent<RigidBody>()->setKinematic(true);
    box(train, {0.3f, 0.04f, 0.05f});
    listen(train);
    train.addComponent<TrackMover>()->velocity = {2.1f, 0, 0};
    SceneObject& standing = car("car", {0, 0, 0}, {0, 0, 0});
    // With the Driver off nothing else sets the car's velocity, so the speed checked below comes
    // from the train.
    standing.getComponent<Driver>()->setEnabled(false);
    box(object("crossing", {-0.2f, 0, 0.5f}), {0.02f, 0.2f, 1.2f},
        true); // across the track, clear of the car
    // The tail leaves the crossing at x = -0.19 after 0.46 of travel. With a step of 0.02 s the
    // train covers 1.26, enough to enter, leave and hit the car.
    step(30);
    EXPECT_EQ(count("train: entered crossing"), 1);
    EXPECT_EQ(count("train: left crossing"), 1);
    EXPECT_EQ(count("car: collision train"), 1);
    EXPECT_EQ(count("train: collision car"), 1);
    EXPECT_GT(standing.getComponent<RigidBody>()->velocity().x, 1.0f);
    EXPECT_GT(standing.transform().position().x, 0.1f);
    EXPECT_NEAR(train.transform().position().x, -0.5f + 2.1f * 30 * Time::fixedDeltaTime,
                1e-3f); // not slowed
    const Collision& hit = standing.getComponent<Listener>()->collisions.at(0);
    EXPECT_GT(hit.contacts.at(0).normal.x, 0.99f); // pushes the car on along the track
}

TEST_F(PhysicsWorldTest, PooledObjectEndsItsTriggerPairsAndEntersAfreshWhenBack) {
    SceneObject& gate = object("gate", {0, 0, 0});
    box(gate, {0.2f, 0.2f, 0.2f}, true);
    listen(gate);
    SceneObject& pooled = car("car", {0, 0, 0}, {0, 0, 0});
    step(2);
    // The exact order matters: the first step only enters, and staying begins with the second. The
    // pair reports to the gate before the car in both.
    EXPECT_EQ(log, (std::vector<std::string>{"gate: entered car", "car: entered gate", "gate: stayed car",
                                             "car: stayed gate"}));
    log.clear();
    pooled.setActive(false);
    // Two steps, so that a leave repeated in the second would show up.
    step(2);
    EXPECT_EQ(log, std::vector<std::string>{"gate: left car"}); // the pooled side hears nothing
    log.clear();
    pooled.setActive(true);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"gate: entered car", "car: entered gate"}));
    log.clear();
    // Despawned and taken again before the next step: the old pair still ends, the new one begins,
    // and the car never hears about its previous life.
    pooled.setActive(false);
    // The car is active at both steps, so comparing its state from step to step would show no
    // change. The pair has to end because of the switch in between.
    pooled.setActive(true);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"gate: left car", "gate: entered car", "car: entered gate"}));
}

TEST_F(PhysicsWorldTest, SameSceneGivesTheSameNotificationsInTheSameOrder) {
    const auto crossroads = [&] {
        // Each run gets a fresh physics world as well as an empty log, so no pairs or contacts
        // from the first run can influence the second.
        restartPhysics(noGravity());
        log.clear();
        for (int lane = 0; lane < 3; ++lane) {
            // Cars of the same lane number start equally far, 0.4 + 2 * offset, from their
            // crossing point at (offset, offset). Having the same speed, they arrive there
            // together and collide.
            const float offset = 0.03f * float(lane);
            car("north" + std::to_string(lane), {offset, 0, -0.4f - offset}, {0, 0, worldCarSpeed});
            car("east" + std::to_string(lane), {-0.4f - offset, 0, offset}, {worldCarSpeed, 0, 0});
            SceneObject& gate = object("gate" + std::to_string(lane), {0, 0, 0.1f * float(lane)});
            box(gate, {1.0f, 0.2f, 0.02f}, true);
            listen(gate);
        }
        step(60);
        std::vector<std::string> result = log;
        t.world().destroyAll();
        return result;
    };
    const std::vector<std::string> first = crossroads();
    EXPECT_EQ(crossroads(), first);
    // Two empty logs would also be equal, so this and the next check make sure that the compared
    // run contained enough collisions and trigger entries.
    EXPECT_GT(
        std::count_if(first.begin(), first.end(),
                      [](const std::string& line) { return line.find("collision") != std::string::npos; }),
        2);
    EXPECT_GT(
        std::count_if(first.begin(), first.end(),
                      [](const std::string& line) { return line.find("entered") != std::string::npos; }),
        2);
}

TEST_F(PhysicsWorldTest, CollidersOnChildObjectsMoveWithTheirBodyAndBothObjectsHear) {
    SceneObject& body = car("body", {0, 0, -0.3f}, {0, 0, worldCarSpeed});
    SceneObject& sensor = t.world().createObject("sensor", &body);
    sensor.transform().setLocalPosition({0, 0, 0.08f});
    sensor.addComponent<SphereCollider>()->setRadius(0.01f);
    sensor.getComponent<SphereCollider>()->setTrigger(true);
    listen(sensor);
    // On layer 3 so that the cast below, limited to layer 0, passes through the wall and finds the
    // sensor inside it.
    box(object("wall", {0, 0, 0.2f}, 3), {0.2f, 0.2f, 0.02f});
    // With a step of 0.02 s the body is at z = 0.125: the sensor's front is at 0.215, past the
    // wall's face at 0.19, while the box's nose is at 0.175. One step more would bring the box
    // into the wall as well.
    step(17); // the sensor reaches the wall; the body's box does not yet
    EXPECT_EQ(count("sensor: entered wall"), 1);
    EXPECT_EQ(count("body: entered wall"), 1);
    EXPECT_EQ(count("body: collision wall"), 0);
    // Straight down onto where the sensor should be now, just beyond the body's box (and in the wall).
    const glm::vec3 above = body.transform().position() + glm::vec3(0, 0.1f, 0.08f);
    const auto hits =
        physics().sphereCastAll(above, worldCastRadius, {0, -1, 0}, 0.2f, LayerMask::ofLayer(0));
    ASSERT_FALSE(hits.empty());
    // The hit names the object that carries the collider, not the one with the rigid body.
    EXPECT_EQ(hits[0].object, &sensor);
    EXPECT_NEAR(hits[0].distance, 0.09f - worldCastRadius, 1e-4f);
}

TEST_F(PhysicsWorldTest, TransformWrittenByGameCodeMovesTheBodyForCastsAndTheNextStep) {
    SceneObject& moved = car("car", {0, 0, 0}, {0, 0, 0});
    step();
    moved.transform().setPosition({1, 0, 0});
    // No step lies between the write and this cast, so the cast itself has to see the new
    // position. The car's near face is at z = -0.05, 0.15 from the origin of the cast.
    const auto hits =
        physics().sphereCastAll({1, 0, -0.2f}, worldCastRadius, {0, 0, 1}, 0.3f, LayerMask::everything());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 0.15f - worldCastRadius, 1e-4f);
    moved.getComponent<Driver>()->velocity = {0, 0, worldCarSpeed};
    step();
    // If the step continued from the body's old position, x would fall back to 0.
    EXPECT_NEAR(moved.transform().position().x, 1.0f, 1e-6f);
    EXPECT_NEAR(moved.transform().position().z, worldCarSpeed * Time::fixedDeltaTime, 1e-5f);
}

TEST_F(PhysicsWorldTest, WorldAdoptsWhatExistsAndLetsGoWhenItEnds) {
    box(object("box", {0, 0, 0.1f}), glm::vec3(0.1f));
    SceneObject& moving = car("car", {0.5f, 0, 0}, {0, 0, worldCarSpeed});
    restartPhysics(noGravity()); // a fresh world finds both
    EXPECT_EQ(physics()
                  .sphereCastAll({0, 0, 0}, worldCastRadius, {0, 0, 1}, castReach, LayerMask::everything())
                  .size(),
              1u);
    step(10);
    // The car must also be simulated by the new world, not merely be visible to casts.
    EXPECT_NEAR(moving.transform().position().z, 10 * worldCarSpeed * Time::fixedDeltaTime, 1e-4f);
}

class GravityTest : public PhysicsTest {
protected:
    // The default settings have gravity, which the other tests do without. The restart happens
    // before the test body, so the scenes are built into this world.
    GravityTest() { restartPhysics(PhysicsSettings{}); }
};

TEST_F(GravityTest, CarRestsOnTheRoadSleepsWhenLeftAndWakesWhenDriven) {
    // The centre at -0.05 and the thickness of 0.1 put the road's surface at y = 0, so a resting
    // car's centre is at half its height.
    box(object("road", {0, -0.05f, 0}), {2.0f, 0.1f, 2.0f});
    SceneObject& parked = car("car", {0, 0.021f, 0}, {0, 0, 0});
    Driver& driver = *parked.getComponent<Driver>();
    // The car can only come to rest and fall asleep while nothing drives it.
    driver.setEnabled(false);
    RigidBody& body = *parked.getComponent<RigidBody>();
    step(50);
    EXPECT_EQ(count("car: collision road"), 1);
    EXPECT_NEAR(parked.transform().position().y, carSize.y / 2, 1e-3f);
    step(100); // past the two seconds of stillness
    EXPECT_TRUE(body.isSleeping());
    const glm::vec3 restingAt = parked.transform().position();
    step(10);
    // Compared exactly: a sleeping body must not creep even slightly.
    EXPECT_EQ(parked.transform().position(), restingAt);

    driver.velocity = {0, 0, worldCarSpeed};
    driver.setEnabled(true);
    step(10);
    EXPECT_FALSE(body.isSleeping());
    // Friction with the road takes a little off each step, as it would off any driven car.
    EXPECT_GT(parked.transform().position().z, 0.9f * 10 * worldCarSpeed * Time::fixedDeltaTime);
    EXPECT_NEAR(parked.transform().position().y, carSize.y / 2, 1e-3f);
    // Still the first collision: neither falling asleep nor waking up may report the lasting
    // contact with the road again.
    EXPECT_EQ(count("car: collision road"), 1);
}

TEST_F(PhysicsWorldTest, ImpulseAtAPositionTurnsTheBodyUnlessItsRotationIsFrozen) {
    SceneObject& hit = car("car", {0, 0, 0}, {0, 0, 0});
    hit.getComponent<Driver>()->setEnabled(false);
    RigidBody& body = *hit.getComponent<RigidBody>();
    body.setConstraints(RigidBodyConstraints::freezeRotation());
    step();
    // An impulse along x applied 0.05 ahead in z has a turning moment of 0.05 * 0.025 about y, so
    // without the constraint the car would spin. The linear part must arrive in full all the same.
    body.addImpulseAtPosition({0.025f, 0, 0}, {0, 0, 0.05f});
    step();
    EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f));
    EXPECT_NEAR(body.velocity().x, 0.025f, 1e-6f); // mass 1

    body.clearConstraints();
    step();
    // The car has drifted slightly along x by now, but the impulse acts along x too, so its lever
    // arm is still 0.05.
    body.addImpulseAtPosition({0.025f, 0, 0}, {0, 0, 0.05f});
    step();
    EXPECT_GT(std::abs(body.angularVelocity().y), 0.1f);
}

TEST_F(PhysicsWorldTest, DragSlowsABodyEachStep) {
    SceneObject& sliding = car("car", {0, 0, 0}, {0, 0, 0});
    sliding.getComponent<Driver>()->setEnabled(false);
    RigidBody& body = *sliding.getComponent<RigidBody>();
    body.setDrag(5.0f);
    body.setVelocity({0, 0, 1});
    step(3);
    // Drag multiplies the speed by 1 - drag * step once per step. With a step of 0.02 s that is
    // 0.9³ = 0.729; exponential decay would give about 0.741, well outside the tolerance.
    EXPECT_NEAR(body.velocity().z, std::pow(1.0f - 5.0f * Time::fixedDeltaTime, 3.0f), 1e-5f);
}

} // namespace
