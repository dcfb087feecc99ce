#pragma once

#include "platform/core/component.h"
#include "platform/graphics/color.h"
#include "platform/graphics/render_registry.h"

namespace Platform {

template <class T> class FieldList;

// Sunlight along its object's forward (+z), with the ambient light of the sky around it. The first
// active one in scene order lights the scene; without one the scene gets a soft light from above.
class DirectionalLight : public Component {
public:
    Color color = whiteColor;
    float intensity = 1.0f;
    Color ambientColor{0.45f, 0.47f, 0.5f, 1.0f};
    float shadowStrength = 0.6f; // 0: no shadows; 1: shadowed ground gets ambient light only

    // The light of the scene: the first active, enabled one in scene order; null when there is none.
    static DirectionalLight* main();

    void onEnabled() final { RenderRegistry::lights().add(this); }
    void onDisabled() final { RenderRegistry::lights().remove(this); }

    static void describeFields(FieldList<DirectionalLight>& fields);

private:
    friend class RenderRegistry;
    RegistrySlot registrySlot_;
};

} // namespace Platform
