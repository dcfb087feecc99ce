/*
 * Sweeps simple profiles along curves whose results can be worked out by hand, and checks the
 * triangles, bounds, normals and texture coordinates. Further tests cover the refusals: shapes
 * with unusable fields, and shapes that would need more than 20000 frames. The last test goes
 * through the ribbon component in a running engine, where a spline on one object feeds the mesh of
 * another.
 */
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/animation/spline.h"
#include "platform/core/log.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/null_render_device.h"
#include "platform/graphics/ribbon_sweep.h"
#include "platform/graphics/spline_ribbon.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

// One unit along +z from the origin, then a quarter turn would need a real spline: a straight line
// keeps the expected numbers exact.
const SweptCurve straight{[](float fraction) { return glm::vec3(0.0f, 0.0f, fraction * 2.0f); }, 2.0f};

// The plainest profile: two points at height 0, centred on the curve. At a spacing of 0.5 the
// two-unit straight has four segments before any are merged.
RibbonShape road(float width) {
    RibbonShape shape;
    shape.profile = {{-width / 2, 0.0f}, {width / 2, 0.0f}};
    shape.spacing = 0.5f;
    return shape;
}

// Triangles face the way their vertex normals point (the winding the device culls by).
void expectConsistentWinding(const MeshData& mesh) {
    // The cross product of two edges gives the side a triangle faces, and a positive dot product
    // puts the normal on that side. A triangle without area gives 0 and fails as well. The
    // assertion leaves only this helper, so the calling test goes on after a failure.
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::dot(facing, a.normal), 0.0f) << "triangle " << i / 3;
    }
}

TEST(RibbonSweepTest, AFlatProfileLiesAcrossTheCurveFacingUpRightOfTravelAtPositiveX) {
    const auto swept = sweepRibbon(straight, road(1.0f), glm::mat4(1.0f));
    ASSERT_TRUE(swept.ok()) << swept.error().message;
    const MeshData& mesh = swept.value();
    expectConsistentWinding(mesh);
    // Without merging, the four segments would give eight triangles.
    EXPECT_EQ(mesh.triangleCount(), 2u) << "a straight stretch needs only its two end frames";
    EXPECT_NEAR(mesh.bounds.min.x, -0.5f, 1e-5f);
    EXPECT_NEAR(mesh.bounds.max.x, 0.5f, 1e-5f);
    EXPECT_NEAR(mesh.bounds.max.z, 2.0f, 1e-5f);
    for (const Vertex& vertex : mesh.vertices) {
        EXPECT_NEAR(vertex.normal.y, 1.0f, 1e-5f);
        EXPECT_NEAR(vertex.uv.y, vertex.position.z, 1e-5f) << "uvScale 1: one repeat per unit";
        // Texture u runs from 0 at the left edge to 1 at the right, whatever the width; only v
        // follows the distance travelled.
        EXPECT_EQ(vertex.uv.x, vertex.position.x < 0.0f ? 0.0f : 1.0f);
    }
}

TEST(RibbonSweepTest, BendsKeepTheirFramesWhileStraightStretchesCollapse) {
    // Two units straight along +z, then a quarter circle of radius 1 turning towards +x.
    const float bend = glm::half_pi<float>();
    const float length = 2.0f + bend;
    // On a circle of radius 1 the distance travelled equals the angle, so d - 2 serves as the
    // angle directly. The curve ends at x 1, z 3, heading along +x.
    const SweptCurve hook{[=](float fraction) {
                              const float d = fraction * length;
                              if (d <= 2.0f) {
                                  return glm::vec3(0.0f, 0.0f, d);
                              }
                              const float angle = d - 2.0f;
                              return glm::vec3(1.0f - std::cos(angle), 0.0f, 2.0f + std::sin(angle));
                          },
                          length};
    RibbonShape shape = road(0.2f);
    shape.spacing = 0.25f;
    const auto swept = sweepRibbon(hook, shape, glm::mat4(1.0f));
    ASSERT_TRUE(swept.ok()) << swept.error().message;
    // The bend is about 1.571 long, and at 0.25 a step that rounds up to 7 segments. The bounds
    // below therefore allow 14 to 18 triangles.
    const std::size_t bendSegments = static_cast<std::size_t>(std::ceil(bend / 0.25f));
    // The straight part gives one segment; the bend keeps one per sample (the frame where they
    // meet may merge into either side).
    EXPECT_GE(swept.value().triangleCount(), 2u * bendSegments);
    EXPECT_LE(swept.value().triangleCount(), 2u * (bendSegments + 2u));
    // At the end the ribbon travels along +x, so its width lies along z: the centre at 3 plus half
    // of 0.2 gives 3.1.
    EXPECT_NEAR(swept.value().bounds.max.z, 3.1f, 1e-3f) << "the bend is still swept round to +x";
}

TEST(RibbonSweepTest, DashesClosedSectionsCapsAndPlacementShapeTheSweep) {
    RibbonShape dashes = road(0.1f);
    dashes.dashLength = 0.3f;
    dashes.gapLength = 0.2f;
    // Longer than a dash, so each dash is a single segment of two triangles. A dash and its gap
    // take 0.5, and the fourth runs from 1.5 to 1.8.
    dashes.spacing = 1.0f;
    const auto dashed = sweepRibbon(straight, dashes, glm::mat4(1.0f));
    ASSERT_TRUE(dashed.ok());
    EXPECT_EQ(dashed.value().triangleCount(), 4u * 2u) << "dashes start at 0, 0.5, 1 and 1.5 m";
    EXPECT_NEAR(dashed.value().bounds.max.z, 1.8f, 1e-5f);

    RibbonShape kerb;
    // The last point repeats the first, which closes the section into a box with four sides. The
    // order also decides which way the sides face: up the left side, across the top, down and
    // back.
    kerb.profile = {{0.4f, 0.0f}, {0.4f, 0.1f}, {0.5f, 0.1f}, {0.5f, 0.0f}, {0.4f, 0.0f}};
    // As long as the whole curve, so each side is one segment: 8 triangles for the sides and 8 for
    // the caps.
    kerb.spacing = 2.0f;
    kerb.capEnds = true;
    // Moved back by one unit, the straight runs from z -1 to 1.
    const auto closed = sweepRibbon(straight, kerb, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -1)));
    ASSERT_TRUE(closed.ok());
    expectConsistentWinding(closed.value());
    EXPECT_EQ(closed.value().triangleCount(), 4u * 2u + 2u * 4u) << "four sides, two caps of four";
    EXPECT_NEAR(closed.value().bounds.min.z, -1.0f, 1e-5f) << "placed into the given space";
    EXPECT_NEAR(closed.value().bounds.max.y, 0.1f, 1e-5f);
    bool outwardLeft = false;
    for (const Vertex& vertex : closed.value().vertices) {
        outwardLeft = outwardLeft || (vertex.position.x < 0.401f && vertex.normal.x < -0.99f);
    }
    EXPECT_TRUE(outwardLeft) << "listed clockwise, the inner side faces -x";
}

TEST(RibbonSweepTest, FieldsThatMakeNoSweepAreRefusedByName) {
    struct Case {
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*spoil)(RibbonShape&);
        const char* expected;
    };
    const Case cases[] = {
        {[](RibbonShape& s) { s.profile.resize(1); }, "profile"},
        {[](RibbonShape& s) { s.startFraction = 0.6f, s.endFraction = 0.4f; }, "startFraction"},
        {[](RibbonShape& s) { s.endFraction = 1.5f; }, "endFraction"},
        {[](RibbonShape& s) { s.spacing = 0.0f; }, "spacing"},
        {[](RibbonShape& s) { s.gapLength = -1.0f; }, "gapLength"},
    };
    for (const Case& c : cases) {
        // Starts from a valid shape each time, so the field that was spoilt is the only possible
        // reason for the refusal.
        RibbonShape shape = road(1.0f);
        c.spoil(shape);
        const auto swept = sweepRibbon(straight, shape, glm::mat4(1.0f));
        ASSERT_FALSE(swept.ok()) << c.expected;
        EXPECT_NE(swept.error().message.find(c.expected), std::string::npos) << swept.error().message;
    }
    // Here the shape is valid and the curve is at fault: it has no length to sweep along.
    const SweptCurve point{[](float) { return glm::vec3(1.0f); }, 0.0f};
    EXPECT_FALSE(sweepRibbon(point, road(1.0f), glm::mat4(1.0f)).ok());
}

// The frames a sweep may have are counted before any is made, whatever asks for them: a tiny spacing,
// tiny dashes, or dashes too short to move their start on along a long curve.
TEST(RibbonSweepTest, FieldsThatAskForTooManyFramesAreRefusedBeforeAnyIsMade) {
    const SweptCurve longRoad{[](float fraction) { return glm::vec3(0.0f, 0.0f, fraction * 5000.0f); },
                              5000.0f};
    struct Case {
        // A reference, so both curves have to outlive the table.
        const SweptCurve& curve;
        float startFraction, spacing, dash, gap;
        const char* expected;
    };
    // Worked out from the table: 2 units at 1e-6 ask for two million steps, and 5000 at 0.05 for a
    // hundred thousand. With dashes the period counts too: 2 units at 2e-5 a dash make a hundred
    // thousand dashes. In the last case neighbouring floats near 4500 lie about 0.0005 apart, so a
    // loop adding 2e-6 each time would not advance.
    const Case cases[] = {
        {straight, 0.0f, 1e-6f, 0.0f, 0.0f,
         "spacing 1e-06 makes more than 20000 frames along the spline's 2 units"},
        {longRoad, 0.0f, 0.05f, 0.0f, 0.0f,
         "spacing 0.05 makes more than 20000 frames along the spline's 5000 units"},
        {straight, 0.0f, 0.05f, 1e-5f, 1e-5f,
         "spacing 0.05, dashLength 1e-05 and gapLength 1e-05 make more than 20000 frames along the spline's "
         "2 "
         "units"},
        // 4500 units on, adding 2e-6 leaves the start where it is.
        {longRoad, 0.9f, 0.05f, 1e-6f, 1e-6f,
         "spacing 0.05, dashLength 1e-06 and gapLength 1e-06 make more than 20000 frames along the spline's "
         "500 "
         "units"},
    };
    for (const Case& c : cases) {
        RibbonShape shape = road(1.0f);
        shape.startFraction = c.startFraction;
        shape.spacing = c.spacing;
        shape.dashLength = c.dash;
        shape.gapLength = c.gap;
        const auto swept = sweepRibbon(c.curve, shape, glm::mat4(1.0f));
        ASSERT_FALSE(swept.ok()) << c.expected;
        // Compares the whole message, as it has to name the fields that asked for too much: the
        // dash fields appear only where dashes are used, and the length is that of the part swept,
        // 500 units from fraction 0.9 on.
        EXPECT_EQ(swept.error().message, c.expected);
    }
}

// Straight stretches collapse in one pass over the frames, so a road as long as the frames allow
// is swept at once and keeps its two ends.
TEST(RibbonSweepTest, AStraightRoadOfAsManyFramesAsAllowedKeepsOnlyItsEnds) {
    const SweptCurve longRoad{[](float fraction) { return glm::vec3(0.0f, 0.0f, fraction * 999.0f); },
                              999.0f};
    RibbonShape shape = road(1.0f);
    // 999 units at 0.05 make 19980 segments, just under the limit of 20000 frames.
    shape.spacing = 0.05f;
    const auto swept = sweepRibbon(longRoad, shape, glm::mat4(1.0f));
    ASSERT_TRUE(swept.ok()) << swept.error().message;
    EXPECT_EQ(swept.value().triangleCount(), 2u);
    EXPECT_NEAR(swept.value().bounds.max.z, 999.0f, 1e-2f);
}

// Runs the same scene with and without a render device. The first half checks where the swept mesh
// ends up, the second which faults are logged.
TEST(SplineRibbonTest, AtItsFirstFrameItGivesItsRendererTheSweepInTheObjectsSpaceWhenSomethingDraws) {
    RuntimeOptions drawn;
    drawn.renderDevice = []() -> Result<std::unique_ptr<RenderDevice>> { return createNullRenderDevice(); };
    // Without a renderer (the simulator, the level check) nothing is swept, but the faults are reported.
    for (const bool draws : {true, false}) {
        // A new engine for each pass, so no mesh or log line carries over from the pass before.
        Testing::TestEngine t(draws ? drawn : RuntimeOptions{});
        SceneObject& lane = t.world().createObject("Lane");
        // The lane and the surface stand in different places on purpose, so a sweep left in the
        // spline's own space or in world space would miss the bounds below.
        lane.transform().setPosition({5.0f, 0.0f, 0.0f});
        auto* spline = lane.addComponent<Spline>();
        spline->points = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
        SceneObject& surface = t.world().createObject("Surface");
        surface.transform().setPosition({4.0f, 1.0f, 0.0f});
        auto* renderer = surface.addComponent<MeshRenderer>();
        auto* ribbon = surface.addComponent<SplineRibbon>();
        ribbon->spline = Ref<Spline>(spline);
        ribbon->profile = {{-0.5f, 0.0f}, {0.5f, 0.0f}};
        // The ribbon does its work on its first frame, so its fields have to be set before this
        // step.
        t.step();
        if (draws) {
            ASSERT_NE(renderer->ownMesh(), nullptr);
            const Bounds& bounds = renderer->ownMesh()->bounds;
            EXPECT_NEAR(bounds.min.x, 0.5f, 1e-4f) << "world x 4.5 seen from the surface object at x 4";
            // The lane lies at height 0 and the surface at 1, so seen from the surface the ribbon
            // is at -1.
            EXPECT_NEAR(bounds.max.y, -1.0f, 1e-4f);
            EXPECT_NEAR(bounds.max.z, 2.0f, 1e-3f);
        } else {
            EXPECT_EQ(renderer->ownMesh(), nullptr);
        }

        // Started only now, so it hears just the faults of the objects made below.
        LogCapture log;
        SceneObject& lonely = t.world().createObject("Lonely");
        lonely.addComponent<MeshRenderer>();
        lonely.addComponent<SplineRibbon>();
        SceneObject& bare = t.world().createObject("Bare");
        bare.addComponent<Spline>()->points = {{0, 0, 0}, {1, 0, 0}};
        // Has a bad spacing as well, but what must be reported is the missing renderer.
        bare.addComponent<SplineRibbon>()->spacing = -1.0f;
        SceneObject& fine = t.world().createObject("Fine");
        fine.addComponent<Spline>()->points = {{0, 0, 0}, {0, 0, 9000}};
        fine.addComponent<MeshRenderer>();
        // Without a reference set, the ribbon takes the spline on its own object. 9000 units at
        // 0.25 would need 36000 steps, and the refusal is due even when nothing draws.
        fine.addComponent<SplineRibbon>()->spacing = 0.25f;
        t.step();
        EXPECT_TRUE(log.contains("SplineRibbon on Lonely: no Spline referenced nor on this object")) << draws;
        EXPECT_TRUE(log.contains("SplineRibbon on Bare: no MeshRenderer on this object")) << draws;
        EXPECT_TRUE(log.contains("SplineRibbon on Fine: spacing 0.25 makes more than 20000 frames along the "
                                 "spline's 9000 units"))
            << draws;
    }
}

} // namespace
