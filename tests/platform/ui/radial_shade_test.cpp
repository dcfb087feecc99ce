/*
 * Reads the geometry of a shade straight from the component, without stepping a frame, and
 * compares the alpha of every vertex with the expected fall-off. The shade covers the whole canvas
 * from the origin, so positions can be turned into distances from the centre without further
 * conversion. Quads that are clear at all four corners must be missing.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/radial_shade.h"
#include "ui_fixture.h"

namespace {

// A shade over the whole 1080 x 1920 canvas; vertex positions are in canvas units.
TEST(RadialShadeTest, ClearInTheMiddleDeepeningToItsColourAtTheCornersWithNoQuadWhereClear) {
    UiTesting::UiScene ui;
    Platform::Canvas& canvas = ui.canvas("Canvas");
    auto& shade = *ui.rect("Shade", canvas.object(), {0.5f, 0.5f}, {0, 0}, {1080, 1920})
                       .object()
                       .addComponent<Platform::RadialShade>();
    shade.color = {0.1f, 0.2f, 0.3f, 0.5f};

    const Platform::GraphicGeometry& geometry = shade.geometry({nullptr, 1.0f}, 1.0f);
    ASSERT_GT(geometry.quadCount(), 0u);
    ASSERT_EQ(geometry.runs.size(), 1u);
    EXPECT_EQ(geometry.runs[0].texture.kind, Platform::UiTexture::Kind::None) << "plain colour, no picture";
    // Both the centre and the half size. Dividing by it makes the fall-off follow the canvas's
    // proportions: a corner becomes (1, 1), so d is 1 there, and the middle of any side gives
    // about 0.71.
    const glm::vec2 half{540.0f, 960.0f};
    float cornerAlpha = 0.0f;
    for (std::size_t quad = 0; quad < geometry.quadCount(); ++quad) {
        float most = 0.0f;
        for (std::size_t corner = 0; corner < 4; ++corner) {
            const Platform::UiVertex& v = geometry.vertices[4 * quad + corner];
            EXPECT_EQ(glm::vec3(v.color), glm::vec3(shade.color));
            // The distance from the centre as a fraction of the centre-to-corner distance.
            const float d = glm::length((v.position - half) / half) / std::sqrt(2.0f);
            if (d < shade.clearRadius) {
                EXPECT_EQ(v.color.w, 0.0f) << "clear within the radius";
            } else {
                // The 0.4 is the default clear radius and 0.6 the rest of the way to the corner.
                // At d = 0.7 this is 0.5 * 0.5^1.5, about 0.18.
                EXPECT_NEAR(v.color.w, 0.5f * std::pow((d - 0.4f) / 0.6f, 1.5f), 1e-4f);
            }
            most = std::max(most, v.color.w);
            // Leaves room for rounding at d = 1. If no vertex reached a corner, cornerAlpha would
            // stay 0 and the last check would fail.
            if (d > 0.999f) {
                cornerAlpha = v.color.w;
            }
        }
        EXPECT_GT(most, 0.0f) << "a quad clear at every corner is left out";
    }
    EXPECT_FLOAT_EQ(cornerAlpha, 0.5f);
}

} // namespace
