#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/graphics/material.h"

namespace Platform {

template <class T> class FieldList;

// Draws a mesh with one material per sub-mesh. The materials are shared: templates instantiated from
// one original draw with the same material objects.
class MeshRenderer : public Component {
public:
    std::string meshName;
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    // The first material, shared with whoever else uses it; null when the renderer has none.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on first use (and again after the shared
    // material was replaced), so that changing it changes nothing else.
    const std::shared_ptr<Material>& material();

    static void describeFields(FieldList<MeshRenderer>& fields);

private:
    std::shared_ptr<Material> ownCopy_;
};

} // namespace Platform
