#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/grid_broadphase.h"

using namespace Platform;

namespace {

constexpr int everything = -1;

// The broadphase on its own: boxes by hand, pairs read from its pair cache as pairs of ids.
class GridBroadphaseTest : public ::testing::Test {
protected:
    GridBroadphase broadphase;
    std::vector<btBroadphaseProxy*> boxes;

    int add(const btVector3& centre, const btVector3& half, int group = 1, int mask = everything) {
        boxes.push_back(broadphase.createProxy(centre - half, centre + half, BOX_SHAPE_PROXYTYPE, nullptr,
                                               group, mask, nullptr));
        return static_cast<int>(boxes.size()) - 1;
    }
    void move(int box, const btVector3& centre, const btVector3& half) {
        broadphase.setAabb(boxes[static_cast<std::size_t>(box)], centre - half, centre + half, nullptr);
    }
    std::set<std::pair<int, int>> pairs() {
        broadphase.calculateOverlappingPairs(nullptr);
        std::set<std::pair<int, int>> found;
        btOverlappingPairCache& cache = *broadphase.getOverlappingPairCache();
        for (int i = 0; i < cache.getNumOverlappingPairs(); ++i) {
            const btBroadphasePair& pair = cache.getOverlappingPairArray()[i];
            int a = indexOf(pair.m_pProxy0);
            int b = indexOf(pair.m_pProxy1);
            found.insert({std::min(a, b), std::max(a, b)});
        }
        return found;
    }
    int indexOf(const btBroadphaseProxy* proxy) const {
        return static_cast<int>(std::find(boxes.begin(), boxes.end(), proxy) - boxes.begin());
    }
};

const btVector3 carHalfExtents(0.07f, 0.06f, 0.09f);

} // namespace

// A pair lasts while the two boxes are within twice the fat margin of each other: it begins once they
// come that close and ends once they are further apart, wherever they are filed.
TEST_F(GridBroadphaseTest, PairsBeginAndEndAsBoxesComeWithinReachAndPart) {
    const int a = add({0, 0, 0}, carHalfExtents);
    const int b = add({0, 0, 1}, carHalfExtents);
    EXPECT_TRUE(pairs().empty());
    // Boxes 0.05 apart: well within the fat margins.
    move(b, {0, 0, 0.23f}, carHalfExtents);
    EXPECT_EQ(pairs(), (std::set<std::pair<int, int>>{{a, b}}));
    // Crossing the grid's columns, still close: the pair stays.
    move(a, {0.5f, 0, 0.5f}, carHalfExtents);
    move(b, {0.5f, 0, 0.73f}, carHalfExtents);
    EXPECT_EQ(pairs(), (std::set<std::pair<int, int>>{{a, b}}));
    // 0.3 apart: over.
    move(b, {0.5f, 0, 1.0f}, carHalfExtents);
    EXPECT_TRUE(pairs().empty());
    // The same place in the world at a very different height: not a pair either.
    move(b, {0.5f, 5, 0.5f}, carHalfExtents);
    EXPECT_TRUE(pairs().empty());
}

// A road spanning many columns pairs with every box on it, wherever the box goes; a box taken out of
// the world takes its pairs with it.
TEST_F(GridBroadphaseTest, ALargeBoxPairsWithEveryBoxOnItAndADestroyedBoxLeavesNoPairs) {
    const int road = add({0, -0.05f, 0}, {20, 0.05f, 20}, 2);
    std::vector<int> cars;
    for (int i = 0; i < 6; ++i) {
        cars.push_back(add({-15.0f + 6.0f * float(i), 0.06f, 3.0f * float(i)}, carHalfExtents));
    }
    std::set<std::pair<int, int>> expected;
    for (const int car : cars) {
        expected.insert({road, car});
    }
    EXPECT_EQ(pairs(), expected);
    move(cars[2], {19, 0.06f, -19}, carHalfExtents);
    EXPECT_EQ(pairs(), expected);
    move(cars[3], {19, 3, -19}, carHalfExtents); // lifted off the road
    expected.erase({road, cars[3]});
    EXPECT_EQ(pairs(), expected);

    broadphase.destroyProxy(boxes[static_cast<std::size_t>(cars[4])], nullptr);
    boxes[static_cast<std::size_t>(cars[4])] = nullptr;
    expected.erase({road, cars[4]});
    EXPECT_EQ(pairs(), expected);
    // A box added where the destroyed one was pairs afresh.
    const int late = add({-15.0f + 6.0f * 4, 0.06f, 12}, carHalfExtents);
    expected.insert({road, late});
    EXPECT_EQ(pairs(), expected);
}

// The pair cache's filter decides, as with Bullet's own broadphases; aabbTest finds what a box touches.
TEST_F(GridBroadphaseTest, FilteredPairsAreLeftOutAndAabbTestsFindTouchingBoxes) {
    const int layerOne = add({0, 0, 0}, carHalfExtents, 1, 1);
    const int layerTwo = add({0.1f, 0, 0}, carHalfExtents, 2, 2);
    const int both = add({-0.1f, 0, 0}, carHalfExtents, 1 | 2, everything);
    EXPECT_EQ(pairs(), (std::set<std::pair<int, int>>{{layerOne, both}, {layerTwo, both}}));

    struct Found : btBroadphaseAabbCallback {
        std::vector<const btBroadphaseProxy*> proxies;
        bool process(const btBroadphaseProxy* proxy) override {
            proxies.push_back(proxy);
            return true;
        }
    } found;
    broadphase.aabbTest({0.16f, -1, -1}, {1, 1, 1}, found);
    ASSERT_EQ(found.proxies.size(), 1u);
    EXPECT_EQ(indexOf(found.proxies.front()), layerTwo);
}
