/*
 * Reads go to the first shared material, while a colour change first puts a copy owned by this
 * renderer in its place.
 */
#include "platform/graphics/mesh_renderer.h"

namespace Platform {

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return sharedMaterials.empty() ? none : sharedMaterials.front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(material));
    } else {
        sharedMaterials.front() = std::move(material);
    }
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    const std::shared_ptr<Material>& shared = sharedMaterial();
    // Compares pointers: once another material sits in the first slot, the old copy is dropped and
    // a new one made from it. Without a material the copy starts from the defaults.
    if (!ownCopy_ || shared != ownCopy_) {
        ownCopy_ = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        setSharedMaterial(ownCopy_);
    }
    return ownCopy_;
}

glm::vec4 MeshRenderer::colour() const {
    const std::shared_ptr<Material>& shared = sharedMaterial();
    return shared ? shared->color : whiteColor;
}

void MeshRenderer::setColour(const glm::vec4& colour) {
    material()->color = colour;
}

} // namespace Platform
