/*
 * Applies one colour to every graphic in a list, either as a tween over the shared duration or
 * immediately, skipping empty references.
 */
#include "ui/fade_ui_group.h"

#include "foundation/helper.h"
#include "platform/ui/graphic.h"

void FadeUIGroup::FadeIn() {
    FadeTo(Platform::whiteColor);
}

// Only alpha differs from FadeIn's target, so a graphic already white keeps its colour while it
// disappears.
void FadeUIGroup::FadeOut() {
    FadeTo(Platform::Color(1.0f, 1.0f, 1.0f, 0.0f));
}

void FadeUIGroup::FadeTo(Platform::Color color) {
    for (const Platform::Ref<Platform::Graphic>& entry : UIList) {
        if (Platform::Graphic* graphic = entry.get()) {
            GameHelper::Helper::ChangeUIColor(*graphic, color, FadeDuration);
        }
    }
}

void FadeUIGroup::SetUIColor(Platform::Color color) {
    for (const Platform::Ref<Platform::Graphic>& entry : UIList) {
        if (Platform::Graphic* graphic = entry.get()) {
            graphic->color = color;
        }
    }
}
