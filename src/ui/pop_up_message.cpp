/*
 * Shows a localised notice that slides up and fades in, then closes without input. Initialize
 * starts the tweens, and onFrame counts the same c_fApearTime before it hides the window, so the
 * movement fills the whole time on screen.
 */
#include "ui/pop_up_message.h"

#include "localization/localization_manager.h"
#include "platform/animation/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

void PopUpMessage::Initialize(const std::string& text) {
    Platform::Text* message = m_messageText.get();
    Platform::UiImage* backdrop = m_bkgImage.get();
    Platform::RectTransform* place =
        backdrop != nullptr ? backdrop->getComponent<Platform::RectTransform>() : nullptr;
    if (message == nullptr || place == nullptr) {
        Platform::Log::error("PopUpMessage on " + object().path() +
                             ": m_messageText and m_bkgImage (with its rectangle) must be set");
        return;
    }
    message->setText(LocalizationManager::GetMessage(text));
    const glm::vec2 rest = place->anchoredPosition();
    // The resting place is read before the move because it is the tween's target. A backdrop 100
    // high that rests at y 20 starts at 20 - 4 * 100 = -380.
    place->setAnchoredPosition(glm::vec2(rest.x, rest.y - riseDistance * place->size().y));
    Platform::Tween::anchoredPosition(*place, rest, c_fApearTime);
    Platform::Tween::colour(*backdrop, m_colorTransEnd, c_fApearTime);
    Platform::Tween::colour(*message, m_colorTransEnd, c_fApearTime);
}

void PopUpMessage::onFrame() {
    m_fTimer += Platform::Engine::current().time().deltaTime();
    if (m_fTimer >= c_fApearTime) {
        m_fTimer = 0.0f;
        Hide();
    }
}
