/*
 * Draws the switch in a given state: sprites come from the window factory, and the knob and the
 * mark go to opposite edges. Each part is checked on its own, so a missing one leaves the others
 * up to date, and without a factory the positions still change.
 */
#include "ui/toggle_button.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "ui/window_factory.h"

namespace {

// Anchors the rectangle at the middle of its parent's left (x 0) or right (x 1) edge, x units inwards,
// keeping its height.
void placeAtEdge(Platform::RectTransform& rect, float edge, float x) {
    // Equal anchors make a single point, so the position set next is measured from that edge.
    rect.anchorMin = rect.anchorMax = glm::vec2(edge, 0.5f);
    rect.setAnchoredPosition(glm::vec2(x, rect.anchoredPosition().y));
}

Platform::RectTransform* rectOf(const Platform::UiImage* image) {
    return image != nullptr ? image->getComponent<Platform::RectTransform>() : nullptr;
}

} // namespace

void ToggleButton::Initialize(bool bState) {
    m_bEnabled = bState;
    const WindowFactory* factory = WindowFactory::Instance();
    if (factory == nullptr) {
        Platform::Log::error("ToggleButton on " + object().path() + ": no window factory holds its sprites");
    }
    Platform::UiImage* background = m_buttonBkg.get();
    Platform::UiImage* mark = m_state.get();
    if (factory != nullptr && background != nullptr) {
        background->sprite =
            bState ? factory->m_toggleButtonBaseEnabled : factory->m_toggleButtonBaseDisabled;
    }
    if (factory != nullptr && mark != nullptr) {
        mark->sprite = bState ? factory->m_toggleCheck : factory->m_toggleUnCheck;
    }
    if (Platform::RectTransform* knob = m_dot.get()) {
        // Inwards is negative from the right edge: with an offset of 20, on gives edge 1 and x
        // -20, off gives edge 0 and x 20.
        placeAtEdge(*knob, bState ? 1.0f : 0.0f, bState ? -m_dotOffsetX : m_dotOffsetX);
    }
    if (Platform::RectTransform* markRect = rectOf(mark)) {
        placeAtEdge(*markRect, bState ? 0.0f : 1.0f, bState ? m_checkOffsetX : -m_checkOffsetX);
    }
}
