#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

bool sameBits(const glm::quat& a, const glm::quat& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The world placement worked out from scratch, up the chain of parents.
glm::mat4 expectedWorld(const SceneObject& object) {
    const Transform& t = object.transform();
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
    return object.parent() ? expectedWorld(*object.parent()) * local : local;
}

glm::quat expectedRotation(const SceneObject& object) {
    const glm::quat local = object.transform().localRotation();
    return object.parent() ? expectedRotation(*object.parent()) * local : local;
}

void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected, const std::string& what) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << what << " [" << c << "][" << r << "]";
        }
    }
}

class TransformCacheTest : public ::testing::Test {
protected:
    Testing::TestEngine t;
    World& w = t.world();
    SceneObject& root = w.createObject("root");
    SceneObject& middle = w.createObject("middle", &root);
    SceneObject& leaf = w.createObject("leaf", &middle);
    SceneObject& other = w.createObject("other");

    void SetUp() override {
        root.transform().setPosition({1, 2, 3});
        root.transform().setEulerAngles({0, 30, 0});
        middle.transform().setLocalPosition({0, 1, 0});
        middle.transform().setLocalScale({2, 1, 2});
        leaf.transform().setLocalPosition({0.5f, 0, -1});
        leaf.transform().setLocalEulerAngles({10, 0, 20});
    }
};

} // namespace

// Every change to a transform or an ancestor moves the serial on, of it and everything below; reading
// moves nothing. The cached matrix, its inverse and the rotation follow each change.
TEST_F(TransformCacheTest, ChangesAnywhereAboveMoveTheSerialAndRefreshEveryCache) {
    struct Change {
        std::string name;
        std::function<void()> apply;
        std::vector<SceneObject*> moved;
    };
    const std::vector<Change> changes = {
        {"root position",
         [&] {
             root.transform().setPosition({-2, 0, 5});
         },
         {&root, &middle, &leaf}},
        {"root rotation",
         [&] {
             root.transform().setRotation(Transform::fromEuler({0, -45, 5}));
         },
         {&root, &middle, &leaf}},
        {"middle scale",
         [&] {
             middle.transform().setLocalScale({1, 3, 1});
         },
         {&middle, &leaf}},
        {"leaf position",
         [&] {
             leaf.transform().setPosition({4, 4, 4});
         },
         {&leaf}},
        {"middle under other", [&] { middle.setParent(&other); }, {&middle, &leaf}},
        {"other turned",
         [&] {
             other.transform().setEulerAngles({0, 90, 0});
         },
         {&other, &middle, &leaf}},
        {"middle back to the root, local placement kept",
         [&] { middle.setParent(&root, false); },
         {&middle, &leaf}},
    };
    const std::vector<SceneObject*> all = {&root, &middle, &leaf, &other};
    for (const Change& change : changes) {
        std::vector<std::uint32_t> before;
        for (SceneObject* object : all) {
            object->transform().localToWorld();
            before.push_back(object->transform().changeSerial());
        }
        change.apply();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const SceneObject& object = *all[i];
            const bool moved =
                std::find(change.moved.begin(), change.moved.end(), &object) != change.moved.end();
            EXPECT_EQ(object.transform().changeSerial() != before[i], moved)
                << change.name << ": " << object.name();
            const glm::mat4 world = expectedWorld(object);
            expectMatrixNear(object.transform().localToWorld(), world, change.name + ": " + object.name());
            expectMatrixNear(object.transform().worldToLocal(), glm::inverse(world),
                             change.name + ": inverse of " + object.name());
            EXPECT_TRUE(sameBits(object.transform().rotation(), expectedRotation(object)))
                << change.name << ": rotation of " << object.name();
        }
    }
}

// A transform that only moved recomputes just its matrix's translation: the result has the same bits
// as a matrix computed in full, and any other change since it was read, its own or above it, makes
// the whole matrix be computed again.
TEST_F(TransformCacheTest, AMoveAloneGivesTheSameMatrixAsAFullRefreshAndAnyOtherChangeRefreshesAll) {
    struct Case {
        std::string name;
        std::function<void()> change; // after the leaf moved, before anything is read
    };
    const std::vector<Case> cases = {
        {"moved only", [] {}},
        {"moved twice",
         [&] {
             leaf.transform().setLocalPosition({2, 0, 1});
         }},
        {"then turned",
         [&] {
             leaf.transform().setLocalRotation(Transform::fromEuler({0, 15, 0}));
         }},
        {"then scaled",
         [&] {
             leaf.transform().setLocalScale({1, 2, 1});
         }},
        {"then its parent turned",
         [&] {
             middle.transform().setLocalEulerAngles({0, 0, 40});
         }},
        {"then the root moved",
         [&] {
             root.transform().setPosition({-3, 1, 0});
         }},
        {"then put under other", [&] { leaf.setParent(&other); }},
    };
    for (const Case& c : cases) {
        SetUp();
        other.transform().setEulerAngles({0, 60, 0});
        leaf.setParent(&middle, false);
        leaf.transform().localToWorld();
        leaf.transform().setLocalPosition({-1, 0.25f, 3});
        c.change();
        const glm::mat4 world = leaf.transform().localToWorld();
        expectMatrixNear(world, expectedWorld(leaf), c.name);
        expectMatrixNear(leaf.transform().worldToLocal(), glm::inverse(expectedWorld(leaf)),
                         c.name + ": inverse");

        // The same placement computed in full: setting the scale it has changes nothing else.
        leaf.transform().setLocalScale(leaf.transform().localScale());
        const glm::mat4& full = leaf.transform().localToWorld();
        EXPECT_EQ(std::memcmp(&world, &full, sizeof world), 0) << c.name;
    }
}

// A parent that keeps moving while nothing reads below it tells its children once; a child read in
// between, or one that moved by itself since, hears of the next move again.
TEST_F(TransformCacheTest, AParentMovingOverAndOverReachesEveryChildReadOrMovedInBetween) {
    SceneObject& sibling = w.createObject("sibling", &middle);
    sibling.transform().setLocalPosition({0, 0, 2});
    // The serial each child had when last read, with its matrix.
    std::vector<std::pair<SceneObject*, std::uint32_t>> read;
    const auto readNow = [&](SceneObject& child, const std::string& what) {
        expectMatrixNear(child.transform().localToWorld(), expectedWorld(child), what);
        read.emplace_back(&child, child.transform().changeSerial());
    };
    for (int round = 0; round < 4; ++round) {
        const std::string name = std::to_string(round);
        middle.transform().setLocalPosition({0.0f, 1.0f, static_cast<float>(round)});
        middle.transform().setLocalPosition({0.0f, 1.5f, static_cast<float>(round)});
        for (const auto& [child, serial] : read) {
            EXPECT_NE(child->transform().changeSerial(), serial) << name << " " << child->name();
        }
        read.clear();
        // The leaf is read every round, the sibling every other; in round 2 the leaf also moves by
        // itself, once before it is read and once after, before its parent moves again.
        if (round == 2) {
            leaf.transform().setLocalPosition({1.0f, 0.0f, -1.0f});
        }
        readNow(leaf, "leaf " + name);
        if (round % 2 == 1) {
            readNow(sibling, "sibling " + name);
        }
        if (round == 2) {
            leaf.transform().setLocalPosition({1.0f, 0.5f, -1.0f});
            read.pop_back(); // its serial moved with its own move
        }
    }
    expectMatrixNear(leaf.transform().localToWorld(), expectedWorld(leaf), "leaf at the end");
    expectMatrixNear(sibling.transform().localToWorld(), expectedWorld(sibling), "sibling at the end");
}

TEST_F(TransformCacheTest, SettingWorldPositionUnderAMovedParentUsesTheParentsNewPlacement) {
    leaf.transform().setPosition({3, 3, 3});
    root.transform().setPosition({10, 0, 0}); // the parent's inverse kept for the first call is stale now
    leaf.transform().setPosition({3, 3, 3});
    const glm::vec3 position = leaf.transform().position();
    EXPECT_NEAR(position.x, 3.0f, 1e-5f);
    EXPECT_NEAR(position.y, 3.0f, 1e-5f);
    EXPECT_NEAR(position.z, 3.0f, 1e-5f);
}

// A turn of no angle skips its sine and cosine: the result must be what the full product gives.
TEST(TransformEuler, AnglesOfZeroGiveTheSameRotationAsTheFullProduct) {
    const auto full = [](const glm::vec3& degrees) {
        const glm::vec3 r = glm::radians(degrees);
        return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
               glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    };
    for (const glm::vec3& degrees :
         {glm::vec3(0, 37, 0), glm::vec3(0, -180, 0), glm::vec3(12, 0, 0), glm::vec3(0, 0, -90),
          glm::vec3(0, 0, 0), glm::vec3(-0.0f, 90, -0.0f), glm::vec3(5, 6, 7)}) {
        EXPECT_TRUE(sameBits(Transform::fromEuler(degrees), full(degrees)))
            << degrees.x << "," << degrees.y << "," << degrees.z;
    }
}

// Looking at a target turns forward towards it wherever the two are, even where the squared distance
// overflows a float; with no direction to turn to (the target on the position, or a distance out of
// range) the rotation stays as it was.
TEST(TransformLookAt, TurnsTowardsFarTargetsAndKeepsItsRotationWithoutADirection) {
    Testing::TestEngine t;
    const glm::quat turned = Transform::fromEuler({0, 30, 0});
    const glm::vec3 turnedForward = turned * glm::vec3(0, 0, 1);
    const struct {
        glm::vec3 position;
        glm::vec3 target;
        glm::vec3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, -2}, {0, 0, -1}},
        {{1e30f, 0, 0}, {0, 3.9f, -1.82f}, {-1, 0, 0}},
        {{0, -1e38f, 0}, {0, 1e38f, 0}, {0, 1, 0}},
        {{5, 5, 5}, {5, 5, 5}, turnedForward},
        {{0, -3e38f, 0}, {0, 3e38f, 0}, turnedForward},
        {{std::numeric_limits<float>::infinity(), 0, 0}, {0, 0, 0}, turnedForward},
    };
    for (const auto& c : cases) {
        SceneObject& object = t.world().createObject("Marker");
        object.transform().setPosition(c.position);
        object.transform().setRotation(turned);
        object.transform().lookAt(c.target);
        const glm::vec3 forward = object.transform().forward();
        EXPECT_NEAR(glm::distance(forward, c.forward), 0.0f, 1e-5f)
            << c.position.y << " to " << c.target.y << ": " << forward.x << "," << forward.y << ","
            << forward.z;
    }
}

// A watcher of a few objects compares its world's count instead of their serials and layers: every
// move of a watched object's change serial (by itself, while stale already, or by its parent) and every
// change of its layer moves the count on, and nothing else does.
TEST_F(TransformCacheTest, EveryChangeOfAWatchedObjectMovesItsWorldsCount) {
    SceneObject& parent = middle;
    SceneObject& watched = leaf;
    SceneObject& unwatched = other;
    watched.watchPlacement();
    watched.transform().localToWorld();
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool counted;
    };
    const Change changes[] = {
        {"own move",
         [&] {
             watched.transform().setPosition({1, 0, 0});
         },
         true},
        {"own move while stale",
         [&] {
             watched.transform().setPosition({2, 0, 0});
         },
         true},
        {"read", [&] { watched.transform().localToWorld(); }, false},
        {"parent turned",
         [&] {
             parent.transform().setEulerAngles({0, 90, 0});
         },
         true},
        {"layer", [&] { watched.setLayer(3); }, true},
        {"another object moved",
         [&] {
             unwatched.transform().setPosition({1, 0, 0});
         },
         false},
        {"moved once no longer watched",
         [&] {
             watched.unwatchPlacement();
             watched.transform().setPosition({3, 0, 0});
             watched.setLayer(0);
         },
         false},
    };
    for (const Change& change : changes) {
        const std::uint64_t before = w.watchedChanges();
        change.apply();
        EXPECT_EQ(w.watchedChanges() != before, change.counted) << change.name;
    }
}
