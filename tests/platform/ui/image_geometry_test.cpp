/*
 * Checks the quads that an image's shape, rectangle and sprite turn into, with no engine or render
 * device. Each test fills an ImageShape and passes it through build, which appends to an empty
 * GraphicGeometry. It then reads single vertices, or one of two summaries: covered area and
 * bounds. The summaries complete each other, since area alone would accept the right share on the
 * wrong side and bounds alone a wrong shape in the right box. Checks by index rely on four
 * vertices per quad, the first at the lower left and the third at the upper right.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/ui/image_geometry.h"

namespace {

using Platform::FillMethod;
using Platform::GraphicGeometry;
using Platform::ImageShape;
using Platform::ImageType;
using Platform::Rect;

// The area covered by the quads (each a convex quad, or a triangle with a repeated corner).
float coveredArea(const GraphicGeometry& geometry) {
    float area = 0.0f;
    // The shoelace formula: the cross products around a quad add up to twice its signed area. A
    // repeated corner adds a zero term, so triangles need no special case.
    for (std::size_t q = 0; q + 3 < geometry.vertices.size(); q += 4) {
        float twice = 0.0f;
        for (std::size_t i = 0; i < 4; ++i) {
            const glm::vec2 a = geometry.vertices[q + i].position;
            const glm::vec2 b = geometry.vertices[q + (i + 1) % 4].position;
            twice += a.x * b.y - b.x * a.y;
        }
        // The absolute value is taken per quad, so quads of opposite winding do not cancel out.
        // Overlapping quads count twice and would show up as too large an area.
        area += std::abs(twice) * 0.5f;
    }
    return area;
}

// Starts inside out, so the first vertex sets both corners. Geometry without vertices leaves min
// above max.
struct Bounds {
    glm::vec2 min{1e9f}, max{-1e9f};
};

Bounds boundsOf(const GraphicGeometry& geometry) {
    Bounds bounds;
    for (const auto& vertex : geometry.vertices) {
        bounds.min = glm::min(bounds.min, vertex.position);
        bounds.max = glm::max(bounds.max, vertex.position);
    }
    return bounds;
}

GraphicGeometry build(const ImageShape& shape, const Rect& rect, const Platform::SpriteInfo& sprite = {}) {
    GraphicGeometry geometry;
    Platform::appendImageQuads(geometry, {}, shape, rect, sprite, Platform::whiteColor);
    return geometry;
}

TEST(ImageGeometryTest, FillsCoverTheRightShareOfTheRectangleFromTheirOrigin) {
    // A 200 x 100 rectangle centred on its pivot.
    const Rect rect{-100.0f, -50.0f, 200.0f, 100.0f};
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        glm::vec2 min, max;
    };
    // The whole rectangle is 20000 square units, so a share of 0.25 is 5000. The radial shares are
    // quarter and half turns, which end on the axes of the rectangle: a quarter is exactly one 100
    // x 50 quadrant although the sides differ in length.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, 5000.0f, {-100, -50}, {-50, 50}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, 5000.0f, {50, -50}, {100, 50}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, 10000.0f, {-100, 0}, {100, 50}},
        // Clockwise from the bottom sweeps towards the left: a quarter is the lower left quadrant.
        {"radial quarter from the bottom",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         5000.0f,
         {-100, -50},
         {0, 0}},
        {"radial half from the bottom", FillMethod::Radial360, 0, true, 0.5f, 10000.0f, {-100, -50}, {0, 50}},
        {"radial half, anticlockwise", FillMethod::Radial360, 0, false, 0.5f, 10000.0f, {0, -50}, {100, 50}},
        {"radial quarter from the top", FillMethod::Radial360, 2, true, 0.25f, 5000.0f, {0, 0}, {100, 50}},
        {"radial whole", FillMethod::Radial360, 3, true, 1.0f, 20000.0f, {-100, -50}, {100, 50}},
    };
    for (const Case& c : cases) {
        ImageShape shape;
        shape.type = ImageType::Filled;
        shape.fillMethod = c.method;
        shape.fillOrigin = c.origin;
        shape.fillClockwise = c.clockwise;
        shape.fillAmount = c.amount;
        const GraphicGeometry geometry = build(shape, rect);
        // The tolerance is one square unit in at least 5000, room for float rounding only.
        EXPECT_NEAR(coveredArea(geometry), c.area, 1.0f) << c.name;
        const Bounds bounds = boundsOf(geometry);
        EXPECT_NEAR(bounds.min.x, c.min.x, 1e-3f) << c.name;
        EXPECT_NEAR(bounds.min.y, c.min.y, 1e-3f) << c.name;
        EXPECT_NEAR(bounds.max.x, c.max.x, 1e-3f) << c.name;
        EXPECT_NEAR(bounds.max.y, c.max.y, 1e-3f) << c.name;
    }
}

TEST(ImageGeometryTest, AnEmptyFillDrawsNothingAndAFilledPictureMapsItsUvsToItsShare) {
    ImageShape shape;
    shape.type = ImageType::Filled;
    shape.fillAmount = 0.0f;
    // A zero amount must give no vertices at all, not quads without area.
    EXPECT_TRUE(build(shape, {0, 0, 100, 100}).vertices.empty());

    // Method and origin keep their defaults. The upper right u of 0.5 shows that the fill crops
    // the picture along with the rectangle; a squeezed picture would still end at 1.
    shape.fillAmount = 0.5f;
    const GraphicGeometry half = build(shape, {0, 0, 100, 100});
    ASSERT_EQ(half.vertices.size(), 4u);
    // Bottom-left shows the picture's bottom-left (v = 1 at the bottom row), top-right half way across.
    EXPECT_EQ(half.vertices[0].uv, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(half.vertices[2].uv, glm::vec2(0.5f, 0.0f));
}

TEST(ImageGeometryTest, SlicedImagesKeepTheirBorderAndShrinkItInARectangleTooSmall) {
    Platform::SpriteInfo sprite{true, {256, 256}, {64, 32, 64, 32}};
    ImageShape shape;
    shape.type = ImageType::Sliced;
    const GraphicGeometry wide = build(shape, {0, 0, 600, 200}, sprite);
    // Three columns by three rows of patches. The assertion stops the test before the indices
    // below, up to 18, could run past the end.
    ASSERT_EQ(wide.vertices.size(), 9u * 4u);
    // The lower left corner patch spans the border, in canvas units, and the border of the picture.
    EXPECT_EQ(wide.vertices[0].position, glm::vec2(0, 0));
    EXPECT_EQ(wide.vertices[2].position, glm::vec2(64, 32));
    // The border as a share of the 256-pixel picture: 64 / 256 = 0.25 across and 32 / 256 = 0.125
    // up. v runs downwards, so the upper edge of the bottom row is at 0.875.
    EXPECT_EQ(wide.vertices[2].uv, glm::vec2(0.25f, 1.0f - 0.125f));
    // The middle stretches.
    EXPECT_EQ(wide.vertices[4 * 4 + 2].position, glm::vec2(600 - 64, 200 - 32));

    // 64 wide for borders of 128: both halve, the middle column vanishes.
    const GraphicGeometry narrow = build(shape, {0, 0, 64, 200}, sprite);
    EXPECT_EQ(boundsOf(narrow).max.x, 64.0f);
    // Both side borders shrink by the same factor, 64 / 128, so each becomes 32 and they meet
    // without overlapping.
    EXPECT_EQ(narrow.vertices[2].position.x, 32.0f);
    // Two columns by three rows are left: a column without width gives no quads. The height of 200
    // still holds both 32-unit borders, so no row is lost.
    EXPECT_EQ(narrow.vertices.size(), 6u * 4u);
}

TEST(ImageGeometryTest, PreserveAspectFitsThePictureAtThePivot) {
    // The largest 2:1 picture in a 100 x 100 square is 100 x 50. The 50 units of height to spare
    // are split by the pivot, here 25 below and 25 above.
    Platform::SpriteInfo sprite{true, {100, 50}, {}};
    ImageShape shape;
    shape.preserveAspect = true;
    // A square with its pivot at the centre: the 2:1 picture takes the middle band.
    const Bounds bounds = boundsOf(build(shape, {-50, -50, 100, 100}, sprite));
    EXPECT_EQ(bounds.min, glm::vec2(-50, -25));
    EXPECT_EQ(bounds.max, glm::vec2(50, 25));
}

} // namespace
