#include "platform/graphics/register_components.h"

#include "platform/content/field_registry.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material_field.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/sprite_renderer.h"

namespace Platform {

void Material::describeFields(FieldList<Material>& fields) {
    fields.field("color", &Material::color)
        .field("textureName", &Material::textureName)
        .field("transparent", &Material::transparent);
}

void MeshRenderer::describeFields(FieldList<MeshRenderer>& fields) {
    fields.field("meshName", &MeshRenderer::meshName)
        .field("sharedMaterials", &MeshRenderer::sharedMaterials);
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
        .field("isMainCamera", &Camera::isMainCamera);
}

void registerGraphicsComponents(ComponentRegistry& registry) {
    registry.addComponent<MeshRenderer>("MeshRenderer");
    registry.addComponent<SpriteRenderer>("SpriteRenderer");
    registry.addComponent<Camera>("Camera");
}

} // namespace Platform
