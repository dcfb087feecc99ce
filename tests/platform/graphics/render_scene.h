/*
 * Sets up an engine that draws to a device chosen by the test, and offers helpers that create
 * cameras, lights, meshes and sprites in its world. The device passes through the runtime options
 * into the engine, which starts with a renderer that this class then refers to. Tests place
 * objects, adjust them through the returned references and call frame() to step the engine once
 * and read the renderer's statistics.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/engine.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/directional_light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/sprite_renderer.h"
#include "support/test_engine.h"

namespace GraphicsTesting {

// A test engine with a renderer in its render stage and short ways to put things in front of it.
class RenderScene {
public:
    // The engine has to be running before the renderer reference is bound, since the renderer is
    // fetched from the engine's runtime. The initialisers run in the order the members are
    // declared, not the order written here.
    RenderScene(std::unique_ptr<Platform::RenderDevice> device, Platform::RendererConfig config = {},
                int width = 96, int height = 160)
        : t(rendering(std::move(device), std::move(config))), renderer(*t.runtime().renderer()) {
        t.engine().screen() = {width, height, 160.0f};
    }

    // Every camera made here is flagged as main, so a test that wants none clears the flag on the
    // returned reference. Only what lies between 0.05 and 100 units in front of it can be seen.
    Platform::Camera& camera(const glm::vec3& position, const glm::vec3& euler, float fieldOfView = 60.0f) {
        Platform::SceneObject& object = t.world().createObject("Camera");
        object.transform().setPosition(position);
        object.transform().setEulerAngles(euler);
        auto* camera = object.addComponent<Platform::Camera>();
        camera->isMainCamera = true;
        camera->fieldOfView = fieldOfView;
        camera->nearClipPlane = 0.05f;
        camera->farClipPlane = 100.0f;
        return *camera;
    }

    // Takes angles but no position, as a directional light shines the same way everywhere.
    Platform::DirectionalLight& light(const glm::vec3& euler, float shadowStrength = 0.0f) {
        Platform::SceneObject& object = t.world().createObject("Light");
        object.transform().setEulerAngles(euler);
        auto* light = object.addComponent<Platform::DirectionalLight>();
        light->shadowStrength = shadowStrength;
        return *light;
    }

    // The list is moved in, but its entries are shared pointers: one material passed to several
    // calls stays one object, and a change to it reaches all of them. Settings without a
    // parameter, such as isStatic, are made on the returned reference before the next frame.
    Platform::MeshRenderer& mesh(const std::string& name, const std::string& meshName,
                                 const glm::vec3& position,
                                 std::vector<std::shared_ptr<Platform::Material>> materials,
                                 const glm::vec3& scale = glm::vec3(1.0f)) {
        Platform::SceneObject& object = t.world().createObject(name);
        object.transform().setPosition(position);
        object.transform().setLocalScale(scale);
        auto* renderer = object.addComponent<Platform::MeshRenderer>();
        renderer->meshName = meshName;
        renderer->sharedMaterials = std::move(materials);
        return *renderer;
    }

    Platform::SpriteRenderer& sprite(const std::string& name, const std::string& spriteName,
                                     const glm::vec3& position, int sortingOrder = 0) {
        Platform::SceneObject& object = t.world().createObject(name);
        object.transform().setPosition(position);
        auto* sprite = object.addComponent<Platform::SpriteRenderer>();
        sprite->spriteName = spriteName;
        sprite->sortingOrder = sortingOrder;
        return *sprite;
    }

    // Steps the whole engine, not just the renderer, so components run too. The result is a
    // reference into the renderer; copy what must outlast the next frame.
    const Platform::FrameStatistics& frame() {
        t.step();
        return renderer.statistics();
    }

    // Must stay declared before the renderer reference, which is initialised from it.
    Testing::TestEngine t;
    Platform::Renderer& renderer;

private:
    // The device is made already: the runtime takes it over as it starts, once.
    static Platform::RuntimeOptions rendering(std::unique_ptr<Platform::RenderDevice> device,
                                              Platform::RendererConfig config) {
        Platform::RuntimeOptions options;
        // A lambda holding the unique_ptr itself could not be copied. The shared_ptr around it
        // makes the callable copyable, with all copies referring to the same single device.
        options.renderDevice = [made = std::make_shared<std::unique_ptr<Platform::RenderDevice>>(std::move(
                                    device))]() -> Platform::Result<std::unique_ptr<Platform::RenderDevice>> {
            // Moving the device out leaves a null pointer behind, so a second start gets an error
            // instead of a null device.
            if (*made == nullptr) {
                return Platform::Error{"the render device was handed over already"};
            }
            return std::move(*made);
        };
        options.rendering = std::move(config);
        return options;
    }
};

// Makes a new material at each call; to share one, keep the returned pointer. The texture is
// stored by name only, and nothing is looked up here.
inline std::shared_ptr<Platform::Material> material(const Platform::Color& color, std::string texture = {}) {
    auto made = std::make_shared<Platform::Material>();
    made->color = color;
    made->textureName = std::move(texture);
    return made;
}

} // namespace GraphicsTesting
