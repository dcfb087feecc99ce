#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui_fixture.h"

namespace {

using Platform::RectTransform;

void expectCorners(const RectTransform& rect, glm::vec2 bottomLeft, glm::vec2 topRight, const char* what) {
    const auto corners = rect.canvasCorners();
    EXPECT_NEAR(corners[0].x, bottomLeft.x, 1e-3f) << what;
    EXPECT_NEAR(corners[0].y, bottomLeft.y, 1e-3f) << what;
    EXPECT_NEAR(corners[2].x, topRight.x, 1e-3f) << what;
    EXPECT_NEAR(corners[2].y, topRight.y, 1e-3f) << what;
}

TEST(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    UiTesting::UiScene ui;
    Platform::Canvas& canvas = ui.canvas("Canvas"); // the screen is the reference: scale 1
    RectTransform& centred = ui.rect("Centred", canvas.object(), {0.5f, 0.5f}, {10, 20}, {100, 50});
    expectCorners(centred, {500, 955}, {600, 1005}, "centred");
    EXPECT_EQ(centred.size(), glm::vec2(100, 50));
    EXPECT_EQ(centred.rect(), (Platform::Rect{-50, -25, 100, 50}));

    // Stretched across the top with 40 units kept free on each side; the pivot at its top edge.
    RectTransform& band = ui.rect("Band", canvas.object(), {0, 1}, {0, -30}, {-80, 200});
    band.anchorMin = {0, 1};
    band.anchorMax = {1, 1};
    band.pivot = {0.5f, 1.0f};
    expectCorners(band, {40, 1690}, {1040, 1890}, "band");
    EXPECT_EQ(band.rect(), (Platform::Rect{-500, -200, 1000, 200}));

    // setSize keeps the anchors and changes sizeDelta.
    band.setSize({600, 100});
    EXPECT_EQ(band.sizeDelta, glm::vec2(-480, 100));
    expectCorners(band, {240, 1790}, {840, 1890}, "band resized");
}

TEST(RectTransformTest, ChildrenFollowTheirParentsRectangleScaleAndRotation) {
    UiTesting::UiScene ui;
    Platform::Canvas& canvas = ui.canvas("Canvas");
    RectTransform& parent = ui.rect("Parent", canvas.object(), {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform& child = ui.rect("Child", parent.object(), {1, 1}, {-50, -25}, {100, 50});
    // The upper right corner of the parent, inset.
    expectCorners(child, {640, 1010}, {740, 1060}, "child");
    EXPECT_EQ(child.canvas(), &canvas);

    // Changes of the parent reach the child's cached layout.
    parent.sizeDelta = {600, 200};
    expectCorners(child, {740, 1010}, {840, 1060}, "after the parent grew");

    parent.transform().setLocalScale({2, 2, 1});
    expectCorners(child, {940, 1060}, {1140, 1160}, "parent scaled about its pivot");

    parent.transform().setLocalScale({1, 1, 1});
    parent.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // Turned a quarter anticlockwise about the parent's pivot (540, 960): the child's lower left
    // corner, (200, 50) from there, goes to (-50, 200).
    const auto corners = child.canvasCorners();
    EXPECT_NEAR(corners[0].x, 540 - 50, 1e-3f);
    EXPECT_NEAR(corners[0].y, 960 + 200, 1e-3f);
    EXPECT_NEAR(corners[2].x, 540 - 100, 1e-3f);
    EXPECT_NEAR(corners[2].y, 960 + 300, 1e-3f);

    // An object without a RectTransform fills its parent.
    parent.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    Platform::SceneObject& plain = ui.t.world().createObject("Plain", &parent.object());
    const auto filled = Platform::placementOf(plain).corners();
    EXPECT_EQ(filled[0], glm::vec2(240, 860));
    EXPECT_EQ(filled[2], glm::vec2(840, 1060));
}

TEST(CanvasTest, TheScaleFactorBlendsTheWidthAndHeightRatiosLogarithmically) {
    UiTesting::UiScene ui;
    Platform::Canvas& canvas = ui.canvas("Canvas");
    struct Case {
        int width, height;
        float match, scale;
    };
    for (const Case c :
         {Case{1080, 1920, 0.5f, 1.0f}, Case{540, 960, 0.5f, 0.5f}, Case{2160, 1920, 0.0f, 2.0f},
          Case{2160, 1920, 1.0f, 1.0f}, Case{2160, 1920, 0.5f, std::sqrt(2.0f)}}) {
        ui.t.engine().screen() = {c.width, c.height, 440.0f};
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
    }

    // On a half-size screen the layout keeps its canvas units; the screen shows it at half size.
    ui.t.engine().screen() = {540, 960, 440.0f};
    canvas.matchWidthOrHeight = 0.5f;
    RectTransform& corner = ui.rect("Corner", canvas.object(), {1, 1}, {-50, -50}, {100, 100});
    expectCorners(corner, {980, 1820}, {1080, 1920}, "half-size screen");
    EXPECT_EQ(canvas.size(), glm::vec2(1080, 1920));
}

} // namespace
