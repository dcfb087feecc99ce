#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/cell_table.h"

using namespace Platform;

namespace {

TEST(CellTable, FindsEveryCellThroughGrowthAndKeepsEmptiedCellsUntilItGrows) {
    CellTable<int> table;
    EXPECT_EQ(table.find(7), nullptr);
    // Keys as the grid makes them, neighbours in x, y and z, so that they crowd the same slots.
    const auto key = [](std::uint64_t x, std::uint64_t y, std::uint64_t z) { return x << 42 | y << 21 | z; };
    for (int i = 0; i < 500; ++i) {
        table.at(key(i % 10, i / 10 % 10, i / 100)).push_back(i);
    }
    for (int i = 0; i < 500; ++i) {
        const std::vector<int>* entries = table.find(key(i % 10, i / 10 % 10, i / 100));
        ASSERT_NE(entries, nullptr) << i;
        EXPECT_EQ(*entries, std::vector<int>{i});
    }
    EXPECT_EQ(table.find(key(11, 0, 0)), nullptr);

    // Emptied, a cell keeps its place (and storage) and is not visited; growing drops it.
    table.at(key(0, 0, 0)).clear();
    EXPECT_NE(table.find(key(0, 0, 0)), nullptr);
    std::set<int> visited;
    table.forEach([&](const std::vector<int>& entries) { visited.insert(entries.begin(), entries.end()); });
    EXPECT_EQ(visited.size(), 499u);
    EXPECT_EQ(visited.count(0), 0u);
    const std::size_t before = table.size();
    for (int i = 0; i < 2000; ++i) {
        table.at(key(20 + i % 40, i / 40, 7)).push_back(-i);
    }
    EXPECT_EQ(table.find(key(0, 0, 0)), nullptr);
    EXPECT_EQ(table.size(), before - 1 + 2000);
    EXPECT_EQ(*table.find(key(1, 0, 0)), std::vector<int>{1});
}

} // namespace
