/*
 * Turns a mesh name into shared, read-only geometry. A lookup tries the cache first; on a miss the
 * name is either a primitive, generated in memory, or a model whose JSON is read from a fixed
 * folder or the current content library and assembled part by part into one mesh. Errors travel
 * back as values, and each level puts its own context in front: field, then file and part index,
 * then mesh name. The outcome, good or bad, is cached, so asking again for a failed name repeats
 * the error without another read.
 */
#include "platform/graphics/mesh_library.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/content_library.h"
#include "platform/content/field_codec.h"
#include "platform/content/json_file.h"
#include "platform/core/transform.h"
#include "platform/graphics/mesh_builder.h"
#include "platform/graphics/primitive_meshes.h"

namespace Platform {
namespace {

struct ModelPart {
    std::string mesh;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    std::size_t subMesh = 0;
    Color tint = whiteColor;
};

// Absent fields keep the defaults of ModelPart. Reading stops at the first bad field, which leaves
// the part half filled, so the caller must drop it on an error. Unknown keys are errors too, so a
// misspelt field is reported instead of being ignored.
Status readPart(const nlohmann::json& json, ModelPart& part) {
    if (!json.is_object()) {
        return Error{"expected an object, got " + detail::describeJson(json)};
    }
    for (const auto& [key, value] : json.items()) {
        Status status;
        if (key == "mesh") {
            if (!value.is_string() || !isPrimitiveMeshName(value.get<std::string>())) {
                status = Error{"expected one of \"cube\", \"sphere\", \"cylinder\", \"cone\", \"plane\", "
                               "\"quad\", got " +
                               detail::describeJson(value)};
            } else {
                part.mesh = value.get<std::string>();
            }
        } else if (key == "position") {
            status = detail::readFloats(value, &part.position[0], 3, false);
        } else if (key == "rotation") {
            status = detail::readFloats(value, &part.rotation[0], 3, false);
        } else if (key == "scale") {
            status = detail::readFloats(value, &part.scale[0], 3, false);
        } else if (key == "tint") {
            status = detail::readFloats(value, &part.tint[0], 4, true);
        } else if (key == "subMesh") {
            // A parsed -1 or 2.5 is not an unsigned number and fails the first test, so get() sees
            // whole numbers only; 63 passes and 64 is refused.
            if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 63) {
                status = Error{"expected a sub-mesh index 0 to 63, got " + detail::describeJson(value)};
            } else {
                part.subMesh = value.get<std::size_t>();
            }
        } else {
            status = Error{"unknown field (parts have mesh, position, rotation, scale, subMesh, tint)"};
        }
        if (!status.ok()) {
            return Error{key + ": " + status.error().message};
        }
    }
    if (part.mesh.empty()) {
        return Error{"mesh: missing"};
    }
    return Status::success();
}

} // namespace

Result<MeshData> buildModelMesh(const nlohmann::json& model, const std::string& file) {
    const auto parts = model.is_object() ? model.find("parts") : model.end();
    if (!model.is_object() || parts == model.end() || !parts->is_array() || parts->empty()) {
        return Error{file + ": expected {\"parts\": [...]} with at least one part"};
    }
    // Every part is read and checked before any geometry is made, so an error never leaves a
    // half-built mesh.
    std::vector<ModelPart> read(parts->size());
    for (std::size_t i = 0; i < parts->size(); ++i) {
        if (Status status = readPart((*parts)[i], read[i]); !status.ok()) {
            return Error{file + ": parts[" + std::to_string(i) + "]." + status.error().message};
        }
    }
    // Sub-meshes are runs of the index list: parts go in by sub-mesh, in file order within one.
    std::stable_sort(read.begin(), read.end(),
                     [](const ModelPart& a, const ModelPart& b) { return a.subMesh < b.subMesh; });
    MeshData mesh;
    MeshBuilder builder(mesh);
    for (const ModelPart& part : read) {
        // Parts with sub-meshes 1, 0, 1 arrive here as 0, 1, 1, so this is also called again for
        // an index that is already open.
        builder.openSubMesh(part.subMesh);
        // Applied right to left: scale along the part's own axes, then turn, then move, so the
        // position is not scaled. With scale y 0.2, position y 0.1 and no rotation, a cube's top
        // goes from 0.5 to 0.1 and then to 0.2.
        glm::mat4 placement = glm::translate(glm::mat4(1.0f), part.position) *
                              glm::mat4_cast(Transform::fromEuler(part.rotation)) *
                              glm::scale(glm::mat4(1.0f), part.scale);
        builder.append(makePrimitiveMesh(part.mesh), placement, part.tint);
    }
    builder.finish();
    return mesh;
}

MeshLibrary::MeshLibrary(std::filesystem::path contentFolder) : contentFolder_(std::move(contentFolder)) {}

const Result<std::shared_ptr<const MeshData>>& MeshLibrary::find(std::string_view name) {
    // The map compares with std::less<>, so a hit needs no temporary string. Map entries stay
    // where they are when others are added, so the returned reference outlives later lookups.
    auto found = loaded_.find(name);
    if (found == loaded_.end()) {
        found = loaded_.emplace(std::string(name), load(name)).first;
    }
    return found->second;
}

Result<std::shared_ptr<const MeshData>> MeshLibrary::load(std::string_view name) const {
    // Primitives come first, so a model file with a primitive's name is never reached.
    if (isPrimitiveMeshName(name)) {
        return std::shared_ptr<const MeshData>(std::make_shared<MeshData>(makePrimitiveMesh(name)));
    }
    if (name.empty()) {
        return Error{"no mesh name given"};
    }
    // Names come from content: the normal form keeps them inside the content folder.
    auto file = normaliseContentPath("models/" + std::string(name) + ".json");
    // The prefix is tested on the normalised path, the one that is read, and not on the raw name.
    if (!file || !file.value().starts_with("models/")) {
        return Error{"mesh '" + std::string(name) + "' is no primitive nor a model name of models/"};
    }
    // Starts as an error only to have a value; both reading branches replace it and the third
    // returns.
    Result<nlohmann::json> json = Error{""};
    if (!contentFolder_.empty()) {
        std::ifstream in(contentFolder_ / file.value(), std::ios::binary);
        if (!in) {
            return Error{"mesh '" + std::string(name) + "' is no primitive and " + file.value() +
                         " cannot be read"};
        }
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        json = parseJson(text, file.value());
    } else if (ContentLibrary::exists()) {
        json = ContentLibrary::current().readJson(file.value());
    } else {
        return Error{"mesh '" + std::string(name) + "' is no primitive and there is no content folder"};
    }
    if (!json) {
        return Error{"mesh '" + std::string(name) + "': " + json.error().message};
    }
    auto mesh = buildModelMesh(json.value(), file.value());
    if (!mesh) {
        return mesh.error();
    }
    return std::shared_ptr<const MeshData>(std::make_shared<MeshData>(std::move(mesh).value()));
}

} // namespace Platform
