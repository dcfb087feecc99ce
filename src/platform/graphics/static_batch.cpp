#include "platform/graphics/static_batch.h"

#include <algorithm>
#include <tuple>

#include "platform/graphics/mesh_builder.h"

namespace Platform {

StaticBatch::~StaticBatch() {
    for (const Group& group : groups_) {
        device_.releaseMesh(group.mesh);
    }
}

void StaticBatch::begin() {
    parts_.clear();
}

void StaticBatch::add(const MeshData& mesh, std::size_t subMesh, const glm::mat4& world, const Color& color,
                      DeviceTexture texture, bool receivesShadows, bool castsShadows) {
    parts_.push_back({&mesh, mesh.version, subMesh, world, color, texture, receivesShadows, castsShadows});
}

bool StaticBatch::end() {
    if (parts_ == builtParts_) {
        return false;
    }
    rebuild();
    std::swap(parts_, builtParts_);
    return true;
}

void StaticBatch::rebuild() {
    const auto groupOf = [](const Part& part) {
        return std::make_tuple(part.texture, part.receivesShadows, part.castsShadows);
    };
    std::vector<const Part*> order;
    order.reserve(parts_.size());
    for (const Part& part : parts_) {
        order.push_back(&part);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](const Part* a, const Part* b) { return groupOf(*a) < groupOf(*b); });

    std::vector<Group> built;
    std::size_t used = 0;
    for (std::size_t first = 0; first < order.size();) {
        std::size_t last = first;
        while (last < order.size() && groupOf(*order[last]) == groupOf(*order[first])) {
            ++last;
        }
        if (used == merged_.size()) {
            merged_.emplace_back();
        }
        MeshData& mesh = merged_[used];
        mesh.vertices.clear();
        mesh.indices.clear();
        mesh.subMeshes.clear();
        MeshBuilder builder(mesh);
        for (std::size_t i = first; i < last; ++i) {
            const Part& part = *order[i];
            builder.append(*part.mesh, part.mesh->subMeshes[part.subMesh], part.world, part.color);
        }
        builder.finish();
        Group group;
        group.mesh = used < groups_.size() ? groups_[used].mesh : 0;
        group.mesh = device_.uploadMesh(mesh, group.mesh);
        group.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
        group.texture = order[first]->texture;
        group.receivesShadows = order[first]->receivesShadows;
        group.castsShadows = order[first]->castsShadows;
        built.push_back(group);
        ++used;
        first = last;
    }
    for (std::size_t i = used; i < groups_.size(); ++i) {
        device_.releaseMesh(groups_[i].mesh);
    }
    merged_.resize(used);
    groups_ = std::move(built);
}

} // namespace Platform
