/*
 * Passes a click on a star, with the index given to Initialize, to one callback shared by the
 * whole row, and swaps in the filled sprite on request.
 */
#include "ui/rate_star.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"
#include "ui/window_factory.h"

void RateStar::Initialize(int i) {
    m_nIdx = i;
    m_onClick = [this] {
        // Looked up at the click, so RateWindow can initialise its stars first and set the
        // callback afterwards.
        if (s_onStarClicked) {
            s_onStarClicked(m_nIdx);
        }
    };
}

void RateStar::Fill() {
    const WindowFactory* factory = WindowFactory::Instance();
    Platform::UiImage* image = getComponent<Platform::UiImage>();
    if (factory == nullptr || image == nullptr) {
        Platform::Log::error("RateStar on " + object().path() + ": no " +
                             (factory == nullptr ? "window factory holds the filled star" : "image to fill"));
        return;
    }
    image->sprite = factory->m_rateStarFill;
}
