#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/refs.h"
#include "platform/graphics/color.h"

namespace Platform {
template <class T> class FieldList;
class Graphic;
} // namespace Platform

// Fades a list of interface graphics (images and texts) together.
class FadeUIGroup : public Platform::Component {
public:
    float FadeDuration = 0.0f;
    std::vector<Platform::Ref<Platform::Graphic>> UIList;

    static void describeFields(Platform::FieldList<FadeUIGroup>& fields);

    // To opaque white, and to transparent white, over FadeDuration seconds.
    void FadeIn();
    void FadeOut();
    // At once.
    void SetUIColor(Platform::Color color);

private:
    void FadeTo(Platform::Color color);
};
