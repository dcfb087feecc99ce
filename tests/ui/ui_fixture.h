#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "platform/content/content_library.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "support/test_engine.h"
#include "ui/register_components.h"

namespace UiTesting {

// Presses and releases the primary pointer from the test, each in the next frame.
class PointerScript : public Platform::InputSource {
public:
    void press(glm::vec2 at) { pending_ = Pending{true, at}; }
    void release(glm::vec2 at) { pending_ = Pending{false, at}; }
    void poll(Platform::Input& input, const Platform::Time&) override {
        if (pending_) {
            pending_->down ? input.press(pending_->at) : input.release(pending_->at);
        }
        pending_.reset();
    }

private:
    struct Pending {
        bool down;
        glm::vec2 at;
    };
    std::optional<Pending> pending_;
};

// An engine on a virtual clock with the game's content folder and project settings (its layer names and
// tags, which the templates use), tweens, animation and the interface's event system, on a 1080x1920
// screen (canvas units are pixels). The log is captured. A test may add component types of its own.
class UiFixture : public ::testing::Test {
protected:
    using ComponentTypes = std::function<void(Platform::ComponentRegistry&)>;

    explicit UiFixture(ComponentTypes testTypes = {}) : t(interfaceRuntime(std::move(testTypes))) {}

    void step(int frames = 1) { t.steps(frames, 0.01); }
    // Seconds of frames of 0.01 s.
    void run(double seconds) { step(static_cast<int>(seconds * 100.0 + 0.5)); }

    // A press and release at a screen point, one frame each.
    void tap(glm::vec2 at) {
        pointer.press(at);
        step();
        pointer.release(at);
        step();
    }

    // A copy of one of the game's templates.
    Platform::SceneObject& instantiate(const std::string& path) {
        auto loaded = t.runtime().content()->templates().load(path);
        if (!loaded.ok()) {
            ADD_FAILURE() << loaded.error().message;
            return t.world().createObject("missing " + path);
        }
        return *Platform::instantiate(loaded.value());
    }

    // An interface object under parent, sized and placed about the parent's centre.
    Platform::SceneObject& rectangle(const std::string& name, Platform::SceneObject* parent, glm::vec2 size,
                                     glm::vec2 position = glm::vec2(0.0f)) {
        Platform::SceneObject& made = t.world().createObject(name, parent);
        auto* rect = made.addComponent<Platform::RectTransform>();
        rect->sizeDelta = size;
        rect->setAnchoredPosition(position);
        return made;
    }

    Platform::LogCapture log;
    Testing::TestEngine t;
    PointerScript& pointer = t.engine().install(std::make_unique<PointerScript>());

private:
    static Platform::RuntimeOptions interfaceRuntime(ComponentTypes testTypes) {
        return {.content = true,
                .contentTypes =
                    [testTypes = std::move(testTypes)](Platform::ComponentRegistry& registry) {
                        registerGameUiComponents(registry);
                        if (testTypes) {
                            testTypes(registry);
                        }
                    },
                .projectSettings = true,
                .servers = {.tweens = true, .animation = true, .pointerEvents = true}};
    }
};

} // namespace UiTesting
