#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/tween_targets.h"
#include "platform/core/component.h"
#include "platform/graphics/material.h"
#include "platform/graphics/render_registry.h"

namespace Platform {

template <class T> class FieldList;
struct MeshData;

// Draws a mesh with one material per sub-mesh; a sub-mesh beyond the end of the array takes the last
// material. The materials are shared: templates instantiated from one original draw with the same
// material objects. A material whose colour is not fully opaque, or that is marked transparent, is
// blended and casts no shadow.
//
// The mesh is the MeshLibrary's mesh called meshName, unless a component gave the renderer a mesh
// of its own (setMesh), as the spline ribbons do.
class MeshRenderer : public Component, public ColourTarget {
public:
    std::string meshName;
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    bool castShadows = true;
    bool receiveShadows = true;
    // Never moves nor changes: merged with the other static renderers into a few large draws.
    // Moving or recolouring one anyway works, at the cost of rebuilding the merged geometry.
    bool isStatic = false;

    // The first material, shared with whoever else uses it; null when the renderer has none.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on first use (and again after the shared
    // material was replaced), so that changing it changes nothing else.
    const std::shared_ptr<Material>& material();

    // A mesh made at run time, drawn instead of meshName's; null goes back to meshName.
    void setMesh(std::shared_ptr<const MeshData> mesh) { ownMesh_ = std::move(mesh); }
    const std::shared_ptr<const MeshData>& ownMesh() const { return ownMesh_; }

    // A tween fades this renderer alone: it reads the first material and writes its own copy.
    glm::vec4 colour() const override;
    void setColour(const glm::vec4& colour) override;

    void onEnabled() final { RenderRegistry::meshRenderers().add(this); }
    void onDisabled() final { RenderRegistry::meshRenderers().remove(this); }

    static void describeFields(FieldList<MeshRenderer>& fields);

private:
    friend class RenderRegistry;
    friend class RenderCollector;

    std::shared_ptr<Material> ownCopy_;
    std::shared_ptr<const MeshData> ownMesh_;
    RegistrySlot registrySlot_;
    // The render stage's lookup of meshName, kept until the name changes.
    std::string lookedUpName_;
    std::shared_ptr<const MeshData> lookedUpMesh_;
    bool lookedUp_ = false;
};

} // namespace Platform
