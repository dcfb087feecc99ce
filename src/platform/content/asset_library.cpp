/*
 * Turns a data asset file into one shared object. A load normalises the path, looks in the cache,
 * checks the document's shape and type name, then has the registered type make the object and read
 * its fields. Those fields may name further assets, so load can re-enter itself while an outer
 * file is still being read. An asset is enabled and cached only once its fields have read without
 * error.
 */
#include "platform/content/asset_library.h"

#include "platform/content/content_library.h"
#include "platform/content/json_file.h"
#include "platform/content/registry.h"

namespace Platform {
namespace {

// Data assets are not in any object tree, so they cannot name scene objects.
class AssetReadContext : public FieldReadContext {
public:
    AssetReadContext(ContentLibrary& content, World& world) : content_(content), world_(world) {}

    ContentLibrary& content() override { return content_; }
    World& world() override { return world_; }
    Status resolveLater(std::string, std::function<Status(SceneObject&)>) override {
        return Error{"a data asset cannot refer to scene objects"};
    }

private:
    ContentLibrary& content_;
    World& world_;
};

} // namespace

const ComponentRegistry& AssetLibrary::registry() const {
    return content_.registry();
}

Result<std::shared_ptr<const DataAsset>> AssetLibrary::load(const std::string& path, World& world) {
    auto normal = normaliseContentPath(path);
    if (!normal) {
        return normal.error();
    }
    const std::string& file = normal.value();
    if (const auto cached = assets_.find(file); cached != assets_.end()) {
        return std::shared_ptr<const DataAsset>(cached->second);
    }
    // A file stays in loading_ while its fields are read, before assets_ has it. If A names B and
    // B names A, the second load of A stops here instead of recursing without end.
    if (loading_.contains(file)) {
        return Error{file + ": the asset refers back to itself"};
    }
    auto document = content_.readJson(file);
    if (!document) {
        return document.error();
    }
    const nlohmann::json& json = document.value();
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        return Error{file + ": expected {\"type\": \"<asset type>\", \"fields\": {...}}"};
    }
    for (const auto& [key, member] : json.items()) {
        if (key != "type" && key != "fields") {
            return Error{file + ": unknown key \"" + key + "\""};
        }
    }
    const std::string typeName = json["type"].get<std::string>();
    const AssetType* type = content_.registry().findAsset(typeName);
    if (type == nullptr) {
        return Error{file + ": type: unknown data asset type \"" + typeName + "\""};
    }
    // A missing "fields" reads as an empty object, but an explicit null is refused below.
    const nlohmann::json fields = json.value("fields", nlohmann::json::object());
    if (!fields.is_object()) {
        return Error{file + ": fields: expected an object of fields"};
    }

    // Must precede the field read: a change of world forgets the loaded templates and assets,
    // which would include those the fields had just brought in.
    content_.holdIn(world);
    std::shared_ptr<DataAsset> asset = type->make();
    AssetReadContext context(content_, world);
    loading_.insert(file);
    const Status status = type->fields->read(fields, *asset, context);
    // Erased before the status is checked, so a failed file can be tried again.
    loading_.erase(file);
    if (!status.ok()) {
        return Error{file + ": " + typeName + "." + status.error().message};
    }
    asset->onEnabled(file);
    assets_.emplace(file, asset);
    return std::shared_ptr<const DataAsset>(asset);
}

void AssetLibrary::forget() {
    // Whoever still shares an asset keeps it alive, but disabled.
    for (auto& [file, asset] : assets_) {
        asset->onDisabled();
    }
    assets_.clear();
}

Error assetTypeMismatch(const ComponentRegistry& registry, const std::string& path, const DataAsset& asset,
                        std::type_index wanted) {
    return Error{path + " holds a " + registry.nameOf(typeid(asset)) + ", not a " + registry.nameOf(wanted)};
}

} // namespace Platform
