/*
 * Gives the graphics components and Material their lists of named fields, and registers the
 * components by name so that content can set them up. Each entry pairs a string with a member
 * pointer, and a few carry a number range as well. The registration hands over the component
 * types; Material is described but not registered, as it is no component. The strings stand apart
 * from the members, so renaming a member leaves the field's name as it was.
 */
#include "platform/graphics/register_components.h"

#include "platform/animation/spline.h"
#include "platform/content/field_registry.h"
#include "platform/content/number_range.h"
#include "platform/graphics/billboard.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/directional_light.h"
#include "platform/graphics/material_field.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/spline_ribbon.h"
#include "platform/graphics/sprite_renderer.h"

namespace Platform {

void Material::describeFields(FieldList<Material>& fields) {
    fields.field("color", &Material::color)
        .field("textureName", &Material::textureName)
        .field("transparent", &Material::transparent)
        .field("shininess", &Material::shininess, NumberRange{0.0, 1.0});
}

void MeshRenderer::describeFields(FieldList<MeshRenderer>& fields) {
    fields.field("meshName", &MeshRenderer::meshName)
        .field("sharedMaterials", &MeshRenderer::sharedMaterials)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows)
        .field("isStatic", &MeshRenderer::isStatic);
}

void SpriteRenderer::describeFields(FieldList<SpriteRenderer>& fields) {
    fields.field("spriteName", &SpriteRenderer::spriteName)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

void Camera::describeFields(FieldList<Camera>& fields) {
    fields.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("isMainCamera", &Camera::isMainCamera)
        .field("backgroundColor", &Camera::backgroundColor);
}

void DirectionalLight::describeFields(FieldList<DirectionalLight>& fields) {
    fields.field("color", &DirectionalLight::color)
        .field("intensity", &DirectionalLight::intensity)
        .field("ambientColor", &DirectionalLight::ambientColor)
        .field("shadowStrength", &DirectionalLight::shadowStrength);
}

// Dash and gap share the range ContentLimits::ribbonDashes, so changing that constant moves both,
// while spacing has a range of its own. The two fractions are passed without one.
void SplineRibbon::describeFields(FieldList<SplineRibbon>& fields) {
    fields.field("spline", &SplineRibbon::spline)
        .field("profile", &SplineRibbon::profile)
        .field("startFraction", &SplineRibbon::startFraction)
        .field("endFraction", &SplineRibbon::endFraction)
        .field("spacing", &SplineRibbon::spacing, ContentLimits::ribbonSpacing)
        .field("dashLength", &SplineRibbon::dashLength, ContentLimits::ribbonDashes)
        .field("gapLength", &SplineRibbon::gapLength, ContentLimits::ribbonDashes)
        .field("capEnds", &SplineRibbon::capEnds)
        .field("uvScale", &SplineRibbon::uvScale);
}

// A component without settings still needs this definition: it leaves the list empty, and the type
// is registered below like the others.
void Billboard::describeFields(FieldList<Billboard>& /*fields*/) {}

// The string is the name the registry gets for the type, so a new graphics component needs its
// line here besides its describeFields above.
void registerGraphicsComponents(ComponentRegistry& registry) {
    registry.addComponent<MeshRenderer>("MeshRenderer");
    registry.addComponent<SpriteRenderer>("SpriteRenderer");
    registry.addComponent<Camera>("Camera");
    registry.addComponent<DirectionalLight>("DirectionalLight");
    registry.addComponent<SplineRibbon>("SplineRibbon");
    registry.addComponent<Billboard>("Billboard");
}

} // namespace Platform
