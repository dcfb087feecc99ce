/*
 * Polls the back key each frame and looks the button up only on a press, so a missing button is
 * logged at each press, not at start.
 */
#include "foundation/click_on_back_press.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

namespace GameHelper {

void ClickOnBackPress::onFrame() {
    if (!Platform::Engine::current().input().backKeyDown()) {
        return;
    }
    if (Platform::Button* button = getComponent<Platform::Button>()) {
        button->click();
    } else {
        Platform::Log::error("ClickOnBackPress on " + object().path() + ": no Button on this object");
    }
}

} // namespace GameHelper
