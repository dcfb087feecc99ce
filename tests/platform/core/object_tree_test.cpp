/*
 * Tests the object tree through its public calls: moving objects between parents, sibling order,
 * paths, component look-ups and Euler angles. The tests build small trees parents first, as
 * createObject takes the parent to hang the new object on, then change them and read the result
 * back. Placements are compared within a tolerance, objects and components by address.
 */
#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

class Marker : public Component {};
class SpecialMarker final : public Marker {};
// A final component whose Component part does not come first: the look-up must still hand back the
// whole object.
class Listener {
public:
    virtual ~Listener() = default;
};
class ListeningMarker final : public Listener, public Component {};

// Compares each axis on its own, to within 0.0001, as rotations and scales leave rounding errors
// that an exact comparison would fail on.
void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

class ObjectTreeTest : public ::testing::Test {
protected:
    Testing::TestEngine t;
    // Initialised from t, so it has to be declared after it: members are set up in the order they
    // are declared.
    World& w = t.world();
};

} // namespace

TEST_F(ObjectTreeTest, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
    SceneObject& parent = w.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    SceneObject& kept = w.createObject("kept");
    kept.transform().setPosition({1, 2, 3});
    // To stay at world scale 1 under a parent scaled by 2, its local scale has to become 0.5.
    kept.setParent(&parent, true);
    expectNear(kept.transform().position(), {1, 2, 3});
    expectNear(kept.transform().lossyScale(), {1, 1, 1});

    SceneObject& local = w.createObject("local");
    local.transform().setLocalPosition({1, 0, 0});
    local.setParent(&parent, false);
    expectNear(local.transform().localPosition(), {1, 0, 0});
    // Turned 90 degrees about y and scaled by 2: local +x lands on world -z.
    expectNear(local.transform().position(), {10, 0, -2});
    // Its own forward is +z, which the parent's 90 degree turn about y takes to +x.
    expectNear(local.transform().forward(), {1, 0, 0});

    parent.transform().setPosition({0, 0, 0});
    expectNear(local.transform().position(), {0, 0, -2}); // children follow a moved parent
    kept.setParent(nullptr);
    EXPECT_EQ(kept.parent(), nullptr);
    // It followed the parent's move of -10 in x, and keeps that world placement on the way out.
    expectNear(kept.transform().position(), {-9, 2, 3});
}

TEST_F(ObjectTreeTest, ReparentingUnderItsOwnDescendantIsRefused) {
    SceneObject& a = w.createObject("a");
    SceneObject& b = w.createObject("b", &a);
    LogCapture log;
    a.setParent(&b);
    // The refused call leaves both links as they were, since a under b would close a loop.
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(ObjectTreeTest, SiblingOrderAndPaths) {
    SceneObject& root = w.createObject("root");
    SceneObject& a = w.createObject("a", &root);
    SceneObject& b = w.createObject("b", &root);
    SceneObject& c = w.createObject("c", &b);
    EXPECT_EQ(b.siblingIndex(), 1);
    b.setAsFirstSibling();
    EXPECT_EQ(root.child(0), &b);
    EXPECT_EQ(a.siblingIndex(), 1);
    EXPECT_EQ(root.findChild("b/c"), &c);
    EXPECT_EQ(root.findChild("b/x"), nullptr);
    EXPECT_EQ(c.path(), "root/b/c");
    // The world may have no active scene; the path is then looked up in the surviving scene.
    EXPECT_EQ(w.activeScene() ? w.activeScene()->find("root/b/c") : w.survivingScene().find("root/b/c"), &c);
}

TEST_F(ObjectTreeTest, LookUpsOnTheObjectItsChildrenAndItsAncestors) {
    SceneObject& root = w.createObject("root");
    SceneObject& middle = w.createObject("middle", &root);
    SceneObject& leaf = w.createObject("leaf", &middle);
    auto* top = root.addComponent<Marker>();
    auto* special = leaf.addComponent<SpecialMarker>();
    EXPECT_EQ(leaf.getComponent<Marker>(), special); // found through its base type
    EXPECT_EQ(middle.getComponent<Marker>(), nullptr);
    EXPECT_EQ(middle.getComponentInParent<Marker>(), top);
    EXPECT_EQ(middle.getComponentInChildren<SpecialMarker>(), special);
    // Exact types (final classes) are told apart from their relatives.
    EXPECT_EQ(leaf.getComponent<SpecialMarker>(), special);
    EXPECT_EQ(root.getComponent<SpecialMarker>(), nullptr);
    auto* listening = root.addComponent<ListeningMarker>();
    EXPECT_EQ(root.getComponent<ListeningMarker>(), listening);
    EXPECT_EQ(root.getComponent<Marker>(), top);
    EXPECT_EQ(leaf.getComponentInParent<ListeningMarker>(), listening);
    // Counts top on the root itself and special two levels down, found through its base;
    // ListeningMarker is no Marker.
    EXPECT_EQ(root.getComponentsInChildren<Marker>().size(), 2u);
    // An inactive leaf drops out of the search unless true is passed to take in inactive objects.
    leaf.setActive(false);
    EXPECT_EQ(root.getComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.getComponentsInChildren<Marker>(true).size(), 2u);
}

TEST_F(ObjectTreeTest, FindAllActiveSeesEnabledComponentsOfActiveObjectsOnly) {
    SceneObject& a = w.createObject("a");
    a.addComponent<Marker>();
    w.createObject("b").addComponent<Marker>()->setEnabled(false);
    SceneObject& c = w.createObject("c");
    c.addComponent<Marker>();
    c.setActive(false);
    SceneObject& detached = w.createDetached("template");
    detached.addComponent<Marker>();
    // Of four markers only a's counts: b's is disabled, c's object is inactive and the template
    // was created detached.
    EXPECT_EQ(w.findAllActive<Marker>().size(), 1u);
    EXPECT_EQ(w.findFirstActive<Marker>(), a.getComponent<Marker>());
}

TEST_F(ObjectTreeTest, EulerAnglesRoundTrip) {
    for (const glm::vec3 degrees :
         {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 90), glm::vec3(350, 120, 5)}) {
        const glm::quat q = Transform::fromEuler(degrees);
        const glm::quat back = Transform::fromEuler(Transform::toEuler(q));
        // q and -q are the same rotation, so the dot product may be 1 or -1. The angles are not
        // compared, as different triples can give one rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    // y turns forward (+z) towards +x.
    expectNear(Transform::fromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}
