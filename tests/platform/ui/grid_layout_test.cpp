#include <gtest/gtest.h>

#include "platform/ui/grid_layout.h"
#include "ui_fixture.h"

namespace {

TEST(GridLayoutTest, PlacesTheActiveChildrenInRowsFromTheUpperLeftInsideThePadding) {
    UiTesting::UiScene ui;
    Platform::Canvas& canvas = ui.canvas("Canvas");
    // 500 x 400 at the centre: x 290..790, y 760..1160.
    auto& area = ui.rect("Grid", canvas.object(), {0.5f, 0.5f}, {0, 0}, {500, 400});
    auto& grid = *area.object().addComponent<Platform::GridLayout>();
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    grid.padding = {20, 0, 30, 0};
    std::vector<Platform::RectTransform*> cells;
    for (int i = 0; i < 6; ++i) {
        cells.push_back(&ui.rect("Cell" + std::to_string(i), area.object(), {0.5f, 0.5f}, {0, 0}, {1, 1}));
    }
    cells[1]->object().setActive(false);
    // A grid lays itself out at the end of a frame, so a frame is enough.
    ui.t.step();

    // Four fit the 480 free units across: the fifth active child starts the second row.
    const auto expectCell = [](const Platform::RectTransform& cell, glm::vec2 bottomLeft, const char* what) {
        const auto corners = cell.canvasCorners();
        EXPECT_NEAR(corners[0].x, bottomLeft.x, 1e-3f) << what;
        EXPECT_NEAR(corners[0].y, bottomLeft.y, 1e-3f) << what;
        EXPECT_EQ(cell.size(), glm::vec2(100, 100)) << what;
    };
    expectCell(*cells[0], {310, 1030}, "first");
    expectCell(*cells[2], {420, 1030}, "second, after the inactive one");
    expectCell(*cells[5], {310, 920}, "fifth, on the second row");

    // Two columns, the block centred in the free space.
    grid.columns = 2;
    grid.childAlignment = Platform::TextAlignment::MiddleCenter;
    grid.applyLayout();
    // The block is 210 x 320 in a free space of 480 x 370.
    expectCell(*cells[0], {290 + 20 + 135, 1160 - 30 - 25 - 100}, "centred, first");
    expectCell(*cells[5], {290 + 20 + 135, 1160 - 30 - 25 - 320}, "centred, last: third row");
}

} // namespace
