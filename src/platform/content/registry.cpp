/*
 * Stores registered component and asset types and answers lookups by content name or by C++ type,
 * with both indexes pointing at a single entry that the registry owns.
 */
#include "platform/content/registry.h"

#include <cassert>

namespace Platform {

void ComponentRegistry::add(ComponentType type) {
    // A clash in either index refuses the whole entry before anything is stored, so the two
    // indexes stay in step. With asserts disabled the error is logged and the first registration
    // stays in force.
    if (componentsByName_.contains(type.name) || componentsByType_.contains(type.type)) {
        Log::error("Component type " + type.name + " is registered twice");
        assert(false && "a component type is registered twice");
        return;
    }
    components_.push_back(std::make_unique<ComponentType>(std::move(type)));
    // Keys are taken from the stored entry, as the parameter has been moved from. The entry lives
    // on the heap, so this pointer stays valid when the vector grows.
    const ComponentType* added = components_.back().get();
    componentsByName_.emplace(added->name, added);
    componentsByType_.emplace(added->type, added);
}

void ComponentRegistry::add(AssetType type) {
    // Checks only the asset indexes, so an asset type may share its name with a component type.
    if (assetsByName_.contains(type.name) || assetsByType_.contains(type.type)) {
        Log::error("Data asset type " + type.name + " is registered twice");
        assert(false && "a data asset type is registered twice");
        return;
    }
    assets_.push_back(std::make_unique<AssetType>(std::move(type)));
    const AssetType* added = assets_.back().get();
    assetsByName_.emplace(added->name, added);
    assetsByType_.emplace(added->type, added);
}

const ComponentType* ComponentRegistry::findComponent(std::string_view name) const {
    const auto found = componentsByName_.find(name);
    return found == componentsByName_.end() ? nullptr : found->second;
}

const ComponentType* ComponentRegistry::findComponent(std::type_index type) const {
    const auto found = componentsByType_.find(type);
    return found == componentsByType_.end() ? nullptr : found->second;
}

const AssetType* ComponentRegistry::findAsset(std::string_view name) const {
    const auto found = assetsByName_.find(name);
    return found == assetsByName_.end() ? nullptr : found->second;
}

const AssetType* ComponentRegistry::findAsset(std::type_index type) const {
    const auto found = assetsByType_.find(type);
    return found == assetsByType_.end() ? nullptr : found->second;
}

std::string ComponentRegistry::nameOf(std::type_index type) const {
    if (const ComponentType* component = findComponent(type)) {
        return component->name;
    }
    if (const AssetType* asset = findAsset(type)) {
        return asset->name;
    }
    // This text depends on the compiler, so it suits messages, not lookups.
    return type.name();
}

} // namespace Platform
