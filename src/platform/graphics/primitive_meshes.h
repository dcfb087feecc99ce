#pragma once

#include <string_view>

#include "platform/graphics/mesh_data.h"

namespace Platform {

// The built-in shapes, one unit across, centred on the origin (see MeshLibrary). An unknown name
// gives an empty mesh.
MeshData makePrimitiveMesh(std::string_view name);
bool isPrimitiveMeshName(std::string_view name);

} // namespace Platform
