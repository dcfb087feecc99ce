#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/result.h"
#include "platform/graphics/mesh_data.h"

namespace Platform {

// Meshes by name. The primitives, each one unit across and centred on the origin: "cube", "sphere",
// "cylinder" and "cone" (along y), "plane" (x-z, facing up) and "quad" (x-y, facing -z, towards a
// camera behind it). Any other name is a model of the content folder, "models/<name>.json":
//
//     {"parts": [{"mesh": "cube", "position": [0, 0.1, 0], "rotation": [0, 0, 0],
//                 "scale": [1, 0.2, 2], "subMesh": 0, "tint": "#ffffff"}, ...]}
//
// Parts are primitives placed in the model's space (rotation in Euler degrees); parts with the same
// subMesh index are drawn with the same material of the renderer's array. A part's optional tint
// multiplies that material's colour, so that a car keeps its dark windows whatever its body colour.
class MeshLibrary {
public:
    // contentFolder empty: the folder of ContentLibrary::current() at the time of a lookup.
    explicit MeshLibrary(std::filesystem::path contentFolder = {});

    // The mesh, loaded on first use and kept, failures too; the error names the model file and the part.
    const Result<std::shared_ptr<const MeshData>>& find(std::string_view name);

private:
    Result<std::shared_ptr<const MeshData>> load(std::string_view name) const;

    std::filesystem::path contentFolder_;
    std::map<std::string, Result<std::shared_ptr<const MeshData>>, std::less<>> loaded_;
};

// A model file's JSON made into a mesh; `file` names it in errors.
Result<MeshData> buildModelMesh(const nlohmann::json& model, const std::string& file);

} // namespace Platform
