/*
 * Defers an action to a later onFrame by parking it in a component on a throwaway object.
 */
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/sdk/video_screen.h"

namespace Platform {
namespace {

class NextFrameCall : public Component {
public:
    std::function<void()> action;

    void onFrame() override {
        // Held in a local, so the action can run after its own host has been given up for
        // destruction.
        std::function<void()> run = std::move(action);
        action = nullptr;
        Engine::current().world().destroy(object());
        if (run) {
            run();
        }
    }
};

} // namespace

void callNextFrame(std::function<void()> action) {
    SceneObject& host = Engine::current().world().createObject("NextFrameCall");
    // Without this a scene load before the next frame could drop the action.
    host.markSurviveSceneLoads();
    host.addComponent<NextFrameCall>()->action = std::move(action);
}

} // namespace Platform
