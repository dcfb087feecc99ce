/*
 * Checks that a mesh renderer gives out a private copy of a shared material, so that changing one
 * object's colour leaves the others alone, and which camera counts as the main one. Each test
 * makes its components in a fresh engine and inspects them directly, without running a frame.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "support/test_engine.h"

namespace {

class RendererMaterialsTest : public ::testing::Test {
protected:
    // Puts the renderer on a new object of its own; the reference is good as long as the fixture's
    // world keeps that object.
    Platform::MeshRenderer& renderer(const char* name) {
        return *t.world().createObject(name).addComponent<Platform::MeshRenderer>();
    }
    Testing::TestEngine t;
};

TEST_F(RendererMaterialsTest, ARenderersOwnMaterialIsACopyMadeOnceAndAgainAfterTheSharedOneChanged) {
    auto shared = std::make_shared<Platform::Material>();
    shared->textureName = "car";
    Platform::MeshRenderer& first = renderer("first");
    Platform::MeshRenderer& second = renderer("second");
    first.setSharedMaterial(shared);
    second.setSharedMaterial(shared);

    const std::shared_ptr<Platform::Material> own = first.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->textureName, "car");
    // The copy has replaced the shared material in this renderer, so both accessors now give the
    // same object.
    EXPECT_EQ(first.sharedMaterial(), own);
    EXPECT_EQ(first.material(), own) << "made once";
    own->color = {1, 0, 0, 1};
    EXPECT_EQ(second.sharedMaterial()->color, Platform::whiteColor);

    first.setSharedMaterial(shared);
    // The local pointer keeps the old copy alive, so a new one cannot land at the same address and
    // be mistaken for it.
    EXPECT_NE(first.material(), own) << "a new copy of the material set since";
    EXPECT_EQ(first.material()->color, Platform::whiteColor);

    Platform::MeshRenderer& bare = renderer("bare");
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    EXPECT_NE(bare.material(), nullptr) << "a renderer without one gets a default material of its own";
}

TEST_F(RendererMaterialsTest, AColourTweenOfOneRendererFadesItsOwnCopyOnly) {
    auto shared = std::make_shared<Platform::Material>();
    shared->color = {0.2f, 0.4f, 0.6f, 1.0f};
    Platform::MeshRenderer& faded = renderer("faded");
    Platform::MeshRenderer& other = renderer("other");
    faded.setSharedMaterial(shared);
    other.setSharedMaterial(shared);
    // Goes through the interface rather than the renderer, as code would that knows only of
    // something with a colour.
    Platform::ColourTarget& target = faded;
    EXPECT_EQ(target.colour(), shared->color);
    target.setColour({1, 1, 1, 0});
    EXPECT_EQ(faded.sharedMaterial()->color, Platform::Color(1, 1, 1, 0));
    // Compares pointers: the other renderer must still hold the very same material, not merely an
    // equal one.
    EXPECT_EQ(other.sharedMaterial(), shared);
    EXPECT_EQ(shared->color, Platform::Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(RendererMaterialsTest, TheMainCameraIsTheFirstLiveOneFlaggedMain) {
    EXPECT_EQ(Platform::Camera::main(), nullptr);
    auto& plain = *t.world().createObject("plain").addComponent<Platform::Camera>();
    auto& disabled = *t.world().createObject("disabled").addComponent<Platform::Camera>();
    auto& flagged = *t.world().createObject("main").addComponent<Platform::Camera>();
    disabled.isMainCamera = true;
    // Flagged and created before the camera that wins, so it shows that a disabled one is passed
    // over.
    disabled.setEnabled(false);
    flagged.isMainCamera = true;
    EXPECT_EQ(Platform::Camera::main(), &flagged);
    // The oldest of the three, so once flagged it takes over from a camera that was main already.
    plain.isMainCamera = true;
    EXPECT_EQ(Platform::Camera::main(), &plain);
}

} // namespace
