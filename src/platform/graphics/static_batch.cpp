/*
 * Collects a frame's parts between begin() and end(), compares them with the list last built and,
 * on a difference, sorts, merges and uploads them all again. The eye decides the order but is not
 * compared, so a camera moving alone rebuilds nothing and the reaches stay those of the last
 * build. The merged meshes belong to the batch, which releases them through the device, so the
 * device must outlive it.
 */
#include "platform/graphics/static_batch.h"

#include <algorithm>
#include <tuple>

#include "platform/graphics/mesh_builder.h"
#include "platform/graphics/shadow_frustum.h"

namespace Platform {

StaticBatch::~StaticBatch() {
    for (const Group& group : groups_) {
        device_.releaseMesh(group.mesh);
    }
    if (casters_.mesh != 0) {
        device_.releaseMesh(casters_.mesh);
    }
}

void StaticBatch::begin() {
    parts_.clear();
}

void StaticBatch::add(const MeshData& mesh, std::size_t subMesh, const glm::mat4& world, const Color& color,
                      DeviceTexture texture, bool receivesShadows, bool castsShadows) {
    // The version is kept beside the address, so that a mesh changed in place under a new version
    // makes the lists differ.
    parts_.push_back({&mesh, mesh.version, subMesh, world, color, texture, receivesShadows, castsShadows});
}

bool StaticBatch::end(const glm::vec3& eye) {
    if (parts_ == builtParts_) {
        return false;
    }
    rebuild(eye);
    // Only after rebuild(), which reads parts_. The older list lands in parts_, where begin()
    // clears it.
    std::swap(parts_, builtParts_);
    return true;
}

void StaticBatch::rebuild(const glm::vec3& eye) {
    struct Placed {
        const Part* part;
        float reach;
    };
    std::vector<Placed> order;
    order.reserve(parts_.size());
    for (const Part& part : parts_) {
        WorldBox box;
        box.add(part.mesh->bounds, part.world);
        order.push_back({&part, box.farthestFrom(eye)});
    }
    const auto groupOf = [](const Part& part) { return std::make_tuple(part.texture, part.receivesShadows); };
    // Group first, so that each group is one unbroken run for the loop below; then rising reach,
    // so that a run's last part has the largest: reaches 4, 9 and 12 give the group 12.
    std::stable_sort(order.begin(), order.end(), [&](const Placed& a, const Placed& b) {
        return groupOf(*a.part) != groupOf(*b.part) ? groupOf(*a.part) < groupOf(*b.part) : a.reach < b.reach;
    });

    std::vector<Group> built;
    std::vector<const Part*> run;
    for (std::size_t first = 0; first < order.size();) {
        run.clear();
        std::size_t last = first;
        while (last < order.size() && groupOf(*order[last].part) == groupOf(*order[first].part)) {
            run.push_back(order[last++].part);
        }
        Group group;
        // The n-th new group takes over the n-th old mesh, whatever its texture was, or 0 where
        // there was none. Going from three groups to two reuses two meshes and releases the third
        // below.
        group.mesh = built.size() < groups_.size() ? groups_[built.size()].mesh : 0;
        group.texture = run.front()->texture;
        group.receivesShadows = run.front()->receivesShadows;
        // The group spans its parts: what moves within its extent goes before it.
        group.reach = order[last - 1].reach;
        merge(run, group);
        built.push_back(group);
        first = last;
    }
    for (std::size_t i = built.size(); i < groups_.size(); ++i) {
        device_.releaseMesh(groups_[i].mesh);
    }
    groups_ = std::move(built);

    run.clear();
    for (const Part& part : parts_) {
        if (part.castsShadows) {
            run.push_back(&part);
        }
    }
    if (!run.empty()) {
        merge(run, casters_);
    } else if (casters_.mesh != 0) {
        device_.releaseMesh(casters_.mesh);
        // Clears the handle, so that the destructor does not release it again, and puts indexCount
        // back to 0.
        casters_ = {};
    }
}

void StaticBatch::merge(const std::vector<const Part*>& parts, Group& group) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    for (const Part* part : parts) {
        builder.append(*part->mesh, part->mesh->subMeshes[part->subMesh], part->world, part->color);
    }
    builder.finish();
    group.mesh = device_.uploadMesh(mesh, group.mesh);
    group.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
}

} // namespace Platform
