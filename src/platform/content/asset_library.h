#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>

#include "platform/content/data_asset.h"
#include "platform/core/result.h"
#include "platform/core/world.h"

namespace Platform {

class ComponentRegistry;
class ContentLibrary;

// Data asset files, {"type": "LevelData", "fields": {...}}, each read once and shared.
class AssetLibrary {
public:
    explicit AssetLibrary(ContentLibrary& content) : content_(content) {}

    // `world` receives the templates the asset refers to.
    Result<std::shared_ptr<const DataAsset>> load(const std::string& path, World& world);

    template <class T> Result<AssetRef<T>> load(const std::string& path);

private:
    friend class ContentLibrary;

    // Disables every asset and lets it go.
    void forget();
    const ComponentRegistry& registry() const;

    ContentLibrary& content_;
    std::map<std::string, std::shared_ptr<DataAsset>> assets_;
    std::set<std::string> loading_;
};

// "assets/Cars.json holds a CarsSpawnData, not a LevelData"
Error assetTypeMismatch(const ComponentRegistry& registry, const std::string& path, const DataAsset& asset,
                        std::type_index wanted);

template <class T> Result<AssetRef<T>> AssetLibrary::load(const std::string& path) {
    auto loaded = load(path, World::current());
    if (!loaded) {
        return loaded.error();
    }
    auto typed = std::dynamic_pointer_cast<const T>(loaded.value());
    if (typed == nullptr) {
        return assetTypeMismatch(registry(), path, *loaded.value(), typeid(T));
    }
    return AssetRef<T>(std::move(typed), path);
}

} // namespace Platform
