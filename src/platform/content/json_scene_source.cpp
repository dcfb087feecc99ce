/*
 * Loads a JSON scene in two steps. prepare normalises the path, reads the file and parses it into
 * object nodes without needing a World. build takes that result, makes the objects in the given
 * world through a TreeBuilder and binds their references. Both return at the first error.
 */
#include "platform/content/json_scene_source.h"

#include "platform/content/content_library.h"
#include "platform/content/json_file.h"
#include "platform/content/object_document.h"
#include "platform/content/tree_builder.h"

namespace Platform {
namespace {

class PreparedJsonScene : public PreparedScene {
public:
    PreparedJsonScene(std::string file, std::vector<ObjectNode> roots)
        : file(std::move(file)), roots(std::move(roots)) {}

    std::string file;
    std::vector<ObjectNode> roots;
};

} // namespace

Result<std::shared_ptr<const PreparedScene>> JsonSceneSource::prepare(const std::string& path) const {
    auto file = normaliseContentPath(path);
    if (!file) {
        return file.error();
    }
    auto document = content_.readJson(file.value());
    if (!document) {
        return document.error();
    }
    auto roots = parseSceneDocument(document.value(), file.value(), content_.registry());
    if (!roots) {
        return roots.error();
    }
    return std::shared_ptr<const PreparedScene>(
        std::make_shared<PreparedJsonScene>(file.value(), std::move(roots.value())));
}

Result<std::vector<SceneObject*>> JsonSceneSource::build(const PreparedScene& scene, World& world) const {
    // The interface passes only the base type, so the cast finds out whether this class prepared
    // the scene; any other gives an error instead of a bad access.
    const auto* prepared = dynamic_cast<const PreparedJsonScene*>(&scene);
    if (prepared == nullptr) {
        return Error{"The scene was not prepared from a JSON scene file"};
    }
    TreeBuilder builder(content_, world, prepared->file);
    for (const ObjectNode& root : prepared->roots) {
        if (Status status = builder.addRoot(root); !status.ok()) {
            return status.error();
        }
    }
    // Must follow the loop over all roots, because an object in the first root may refer to one in
    // the last.
    if (Status status = builder.resolveReferences(); !status.ok()) {
        return status.error();
    }
    return builder.release();
}

} // namespace Platform
