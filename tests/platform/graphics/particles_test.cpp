#include <gtest/gtest.h>

#include "content_folder.h"
#include "platform/core/log.h"
#include "platform/graphics/null_render_device.h"
#include "platform/graphics/particles.h"
#include "render_scene.h"

namespace {

Platform::ParticleBurst sparks(int count, float lifetime) {
    return {.sprite = "spark", .count = count, .speed = 1.0f, .gravity = 2.0f, .lifetime = lifetime};
}

class ParticlesTest : public testing::Test {
public:
    // A camera over a plain scene whose particles draw a white spark.
    struct Scene {
        Scene() : view(Platform::createNullRenderDevice(), content.config()) {
            content.picture("spark", 4, 4, {255, 255, 255, 255}, {255, 255, 255, 255});
            view.camera({0, 4, -2}, {60, 0, 0});
        }
        Platform::Particles& particles() { return view.renderer.particles(); }

        GraphicsTesting::ContentFolder content;
        GraphicsTesting::RenderScene view;
    };

protected:
    Platform::Particles& particles() { return fixture.particles(); }

    Scene fixture;
    GraphicsTesting::RenderScene& scene = fixture.view;
};

// A burst is drawn one sprite a particle with the scene, moves with game time and is gone once the
// longest lifetime (at most 1.25 times the burst's) has passed.
TEST_F(ParticlesTest, ABurstIsDrawnUntilItsParticlesHaveLived) {
    scene.frame();
    const auto before = scene.frame().instances;
    particles().burst(sparks(12, 0.4f), {0, 0, 1});
    EXPECT_EQ(particles().live(), 12u);
    EXPECT_EQ(scene.frame().instances, before + 12);
    for (int frame = 0; frame < 20; ++frame) {
        scene.frame(); // 1/3 s: some are gone (the shortest live 0.3 s), not all
    }
    EXPECT_GT(particles().live(), 0u);
    EXPECT_LT(particles().live(), 12u);
    for (int frame = 0; frame < 12; ++frame) {
        scene.frame();
    }
    EXPECT_EQ(particles().live(), 0u);
    EXPECT_EQ(scene.frame().instances, before);
}

// Frames nobody sees (a screenshot's way to its moment, catching up) are not drawn, yet the particles
// age in them as in drawn frames: a burst from before them is as far gone as if all were drawn.
TEST(ParticlesFramesTest, FramesNotDrawnAgeTheParticlesAsDrawnFramesDo) {
    const auto liveAfterTwentyFrames = [](bool drawn) {
        ParticlesTest::Scene scene;
        scene.view.frame();
        scene.particles().burst(sparks(12, 0.4f), {0, 0, 1});
        scene.view.t.engine().pauseStage(Platform::StageSlot::Render, !drawn);
        for (int frame = 0; frame < 20; ++frame) {
            scene.view.frame();
        }
        return scene.particles().live();
    };
    const std::size_t drawn = liveAfterTwentyFrames(true);
    EXPECT_GT(drawn, 0u);
    EXPECT_LT(drawn, 12u);
    EXPECT_EQ(liveAfterTwentyFrames(false), drawn);
}

// The pool never grows: a burst into a full pool takes the places of the oldest particles.
TEST_F(ParticlesTest, BurstsBeyondThePoolReplaceTheOldestParticles) {
    for (int burst = 0; burst < 3; ++burst) {
        particles().burst(sparks(100, 5.0f), {0, 0, 1});
    }
    EXPECT_EQ(particles().live(), Platform::Particles::capacity);
}

// A picture that is not there is said once, naming it, and bursts nothing.
TEST_F(ParticlesTest, ABurstOfAMissingPictureIsReportedAndDrawsNothing) {
    Platform::LogCapture log;
    particles().burst({.sprite = "smoke", .count = 5, .lifetime = 1.0f}, {0, 0, 0});
    EXPECT_EQ(particles().live(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().text.find("smoke"), std::string::npos) << log.lines().front().text;
}

} // namespace
