/*
 * Checks that the camera's two conversions, world point to screen and screen point to ray, undo
 * each other, and pins down their conventions: x grows to the right, y upwards, and z is the depth
 * along the view direction, negative behind the camera.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/graphics/camera.h"
#include "support/test_engine.h"

using namespace Platform;

TEST(CameraTest, ScreenPointsAndRaysAgreeAndPlusXIsOnTheRight) {
    Testing::TestEngine t;
    t.engine().screen() = {1000, 2000, 440.0f};
    SceneObject& object = t.world().createObject("Camera");
    object.transform().setPosition({0.0f, 4.0f, -2.0f});
    object.transform().setEulerAngles({60.0f, 0.0f, 0.0f});
    auto* camera = object.addComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->nearClipPlane = 0.1f;

    const glm::vec3 ahead = object.transform().position() + object.transform().forward() * 3.0f;
    const glm::vec3 centre = camera->worldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 500.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 1000.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 3.0f, 1e-4f);
    EXPECT_GT(camera->worldToScreenPoint(ahead + glm::vec3(0.5f, 0, 0)).x, 600.0f) << "world +x shows right";
    EXPECT_GT(camera->worldToScreenPoint(ahead + object.transform().up() * 0.5f).y, 1100.0f)
        << "screen y counts up from the bottom";
    EXPECT_LT(camera->worldToScreenPoint(object.transform().position() - object.transform().forward()).z,
              0.0f);

    const glm::vec3 ground{0.7f, 0.0f, 1.5f};
    const glm::vec3 seen = camera->worldToScreenPoint(ground);
    const Ray ray = camera->screenPointToRay({seen.x, seen.y});
    // Solves origin.y + along * direction.y = 0 for the ground plane. The ray must not be level,
    // which the camera's pitch of 60 degrees ensures here.
    const float along = -ray.origin.y / ray.direction.y;
    const glm::vec3 hit = ray.origin + ray.direction * along;
    EXPECT_NEAR(glm::distance(hit, ground), 0.0f, 1e-3f);
    // The point is off the view axis, so the ray starts slightly farther away than nearClipPlane:
    // 0.1 * 5.36 / 5.21, about 0.103.
    EXPECT_NEAR(glm::distance(ray.origin, object.transform().position()), 0.1f, 0.1f)
        << "from the near plane";
}
