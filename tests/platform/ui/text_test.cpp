/*
 * Checks the layout and the geometry of a text component directly, without stepping a frame. The
 * first test uses a half-size screen to show that the layout is in screen pixels, not canvas
 * units. The second follows colour markup into the vertices, four for each visible glyph.
 */
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

TEST(TextTest, LaysOutInScreenPixelsAtTheCanvasScale) {
    UiTesting::UiScene ui;
    ui.t.engine().screen() = {540, 960, 440.0f}; // half the reference: scale 0.5
    Platform::Canvas& canvas = ui.canvas("Canvas");
    auto& text = *ui.rect("Label", canvas.object(), {0.5f, 0.5f}, {0, 0}, {400, 200})
                      .object()
                      .addComponent<Platform::Text>();
    text.fontSize = 40;
    text.alignment = Platform::TextAlignment::UpperLeft;
    text.setText("Ab\nc");

    const Platform::TextLayout& layout = text.layout();
    // The size of 40 canvas units times the scale of 0.5.
    EXPECT_FLOAT_EQ(layout.fontSizeUsed, 20.0f);
    ASSERT_EQ(layout.lineCount(), 2);
    // The line break counts as a character, so "c" has index 3.
    ASSERT_EQ(layout.characterCount(), 4);
    // The rectangle is 200 x 100 screen pixels around its pivot: the text starts at its upper left.
    EXPECT_NEAR(layout.characters[0].x, -100.0f, 2.0f);
    EXPECT_NEAR(layout.characters[0].y, 50.0f, 1e-3f);
    // y grows upwards: the second line starts one line height below the first.
    EXPECT_NEAR(layout.characters[3].y, 50.0f - layout.lines[0].height, 1e-3f);
    EXPECT_GT(layout.characters[1].x, layout.characters[0].x);
}

TEST(TextTest, MarkupColoursReplaceTheTextColourAndFadeWithIt) {
    UiTesting::UiScene ui;
    Platform::Canvas& canvas = ui.canvas("Canvas");
    auto& text = *ui.rect("Label", canvas.object(), {0.5f, 0.5f}, {0, 0}, {600, 200})
                      .object()
                      .addComponent<Platform::Text>();
    text.fontSize = 40;
    text.color = {0.0f, 0.0f, 1.0f, 0.5f};
    text.setText("<color=#ff0000>A</color>B");

    const Platform::GraphicGeometry& geometry = text.geometry({nullptr, 1.0f}, 1.0f);
    // The tags produce no quads, only "A" and "B" do.
    ASSERT_EQ(geometry.quadCount(), 2u);
    // The six-digit colour carries no alpha, so the markup sets red and the 0.5 comes from the
    // text's own colour.
    EXPECT_EQ(geometry.vertices[0].color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    // Vertex 4 begins the second quad, "B", where the closing tag has restored the text colour.
    EXPECT_EQ(geometry.vertices[4].color, text.color);
    ASSERT_EQ(geometry.runs.size(), 1u);
    EXPECT_EQ(geometry.runs[0].texture.kind, Platform::UiTexture::Kind::GlyphPage);
}

} // namespace
