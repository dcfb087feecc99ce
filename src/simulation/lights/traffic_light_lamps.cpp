/*
 * Swaps a traffic light's two lamp sets to match the colour-blind choice and moves its pole at the
 * first frame. A subscription made there carries later changes to ShowColorBlindLamps until
 * onDestroyed ends it.
 */
#include "simulation/lights/traffic_light_lamps.h"

#include "foundation/color_blind_lights.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace Verkado {

void TrafficLightLamps::onFirstFrame() {
    if (!normalLamps || !colorBlindLamps) {
        Platform::Log::error("Traffic light " + object().path() +
                             " lacks its normalLamps or colorBlindLamps");
        return;
    }
    if (poleOffset != 0.0f && pole) {
        // Only x is replaced; y and z keep the template's values.
        Platform::Transform& placed = pole->transform();
        placed.setLocalPosition({poleOffset, placed.localPosition().y, placed.localPosition().z});
    }
    ShowColorBlindLamps(GameHelper::ColorBlindLights::on());
    choiceSubscription_ = GameHelper::ColorBlindLights::changed().subscribe(
        [this](bool colorBlind) { ShowColorBlindLamps(colorBlind); });
}

void TrafficLightLamps::onDestroyed() {
    // The callback holds a bare this, so it must not outlive the component. The id is empty when
    // onFirstFrame returned early.
    if (choiceSubscription_) {
        GameHelper::ColorBlindLights::changed().unsubscribe(*choiceSubscription_);
    }
}

void TrafficLightLamps::ShowColorBlindLamps(bool colorBlind) {
    colorBlind_ = colorBlind;
    if (normalLamps) {
        normalLamps->setActive(!colorBlind);
    }
    if (colorBlindLamps) {
        colorBlindLamps->setActive(colorBlind);
    }
}

} // namespace Verkado
