#pragma once

#include <string>

#include "platform/animation/tween_targets.h"
#include "platform/core/component.h"
#include "platform/graphics/color.h"
#include "platform/graphics/render_registry.h"

namespace Platform {

template <class T> class FieldList;

// Draws a flat picture in its object's x-y plane, seen from both sides, tinted by its colour. The
// picture is the image "<spriteName>.png"; its longer side spans one unit of the object's scale.
// Sprites blend over the opaque scene; higher sorting orders draw on top, equal ones back to front.
class SpriteRenderer : public Component, public ColourTarget {
public:
    std::string spriteName;
    Color color = whiteColor;
    int sortingOrder = 0;

    glm::vec4 colour() const override { return color; }
    void setColour(const glm::vec4& colour) override { color = colour; }

    void onEnabled() final { RenderRegistry::spriteRenderers().add(this); }
    void onDisabled() final { RenderRegistry::spriteRenderers().remove(this); }

    static void describeFields(FieldList<SpriteRenderer>& fields);

private:
    friend class RenderRegistry;
    RegistrySlot registrySlot_;
};

} // namespace Platform
