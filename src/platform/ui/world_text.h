#pragma once

#include <string>
#include <vector>

#include "platform/animation/tween_targets.h"
#include "platform/core/component.h"
#include "platform/graphics/color.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_settings.h"
#include "platform/ui/kept_text_layout.h"

namespace Platform {

template <class T> class FieldList;

// Text standing in the 3D scene, in its object's x-y plane (x right, y up, centred on the object as
// the alignment says), readable from in front of it: looking along the object's forward. It blends
// with the scene's transparent parts and is seen from both sides. fontSize is world units per em.
class WorldText : public Component, public ColourTarget {
public:
    std::string text;
    std::string font;
    float fontSize = 1.0f;
    bool bold = false;
    Color color = whiteColor;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool richText = true;

    glm::vec4 colour() const override { return color; }
    void setColour(const glm::vec4& colour) override { color = colour; }

    // Glyphs are rasterised at this many pixels per em and scaled to fontSize.
    static constexpr float rasterPixelsPerEm = 64.0f;

    // In raster pixels relative to the object's origin; scale by fontSize / rasterPixelsPerEm for
    // world units. Laid out again only when the text or a setting changed.
    const TextLayout& layout();
    TextSettings currentSettings() const;

    // Active, enabled world texts, in no particular order.
    static const std::vector<WorldText*>& active();
    void onEnabled() override;
    void onDisabled() override;

    static void describeFields(FieldList<WorldText>& fields);

private:
    KeptTextLayout kept_;
};

} // namespace Platform
