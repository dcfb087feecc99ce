/*
 * Steps a small world and checks that an object with a Billboard ends each step with the main
 * camera's rotation. One scene runs through four steps, so each check starts from the state the
 * one before it left.
 */
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/graphics/billboard.h"
#include "platform/graphics/camera.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

bool sameTurn(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the abs. The dot is the cosine of
    // half the angle between the two turns, so the limit lets about half a degree pass.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

} // namespace

// The billboard skips the frames where nothing moved; each kind of move must still turn it.
TEST(BillboardTest, FacesTheCameraAfterTheCameraItsParentOrItselfTurned) {
    Testing::TestEngine t;
    SceneObject& cameraObject = t.world().createObject("Camera");
    cameraObject.transform().setEulerAngles({60.0f, 0.0f, 0.0f});
    cameraObject.addComponent<Camera>()->isMainCamera = true;
    SceneObject& pole = t.world().createObject("Pole");
    SceneObject& head = t.world().createObject("Head", &pole);
    head.addComponent<Billboard>();

    const auto faces = [&] {
        return sameTurn(head.transform().rotation(), cameraObject.transform().rotation());
    };
    t.step();
    EXPECT_TRUE(faces()) << "at the start";
    cameraObject.transform().setEulerAngles({50.0f, 30.0f, 0.0f});
    t.step();
    EXPECT_TRUE(faces()) << "after the camera turned";
    pole.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    t.step();
    EXPECT_TRUE(faces()) << "after its parent turned";
    head.transform().setEulerAngles({0.0f, 0.0f, 45.0f});
    t.step();
    EXPECT_TRUE(faces()) << "after something turned it";
}
