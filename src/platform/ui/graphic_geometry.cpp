/*
 * Appends quads to a geometry and groups neighbours of one texture into runs.
 */
#include "platform/ui/graphic_geometry.h"

namespace Platform {

void GraphicGeometry::addQuad(const UiTexture& texture, const UiVertex& bottomLeft, const UiVertex& topLeft,
                              const UiVertex& topRight, const UiVertex& bottomRight) {
    // Counted before the insert, so a new run starts at this quad: 8 vertices give 2.
    const std::uint32_t quad = quadCount();
    vertices.insert(vertices.end(), {bottomLeft, topLeft, topRight, bottomRight});
    if (runs.empty() || !(runs.back().texture == texture)) {
        runs.push_back({texture, quad, 0});
    }
    ++runs.back().quadCount;
}

} // namespace Platform
