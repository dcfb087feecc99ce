/*
 * Rebuilds a mesh's bounding box from its vertices, starting at the first one so that the origin
 * is not drawn in by mistake.
 */
#include "platform/graphics/mesh_data.h"

#include <glm/common.hpp>

namespace Platform {

void MeshData::finish() {
    if (vertices.empty()) {
        bounds = {};
    } else {
        bounds.min = bounds.max = vertices.front().position;
        for (const Vertex& vertex : vertices) {
            bounds.min = glm::min(bounds.min, vertex.position);
            bounds.max = glm::max(bounds.max, vertex.position);
        }
    }
    ++version;
}

} // namespace Platform
