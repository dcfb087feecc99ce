#pragma once

#include <memory>
#include <string>

namespace Platform {

// Authored data that is not a scene object: level settings, spawn tables. A type derives from this,
// declares describeFields and is registered with ComponentRegistry::addAsset<T>(name); files hold
// {"type": "<name>", "fields": {...}}.
//
// The library tells an asset when it is enabled, once its fields are read and before anyone gets it
// (with its file, for the errors of checks made there), and when it is disabled, as the library lets
// it go with its world.
class DataAsset {
public:
    DataAsset() = default;
    virtual ~DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    virtual void onEnabled(const std::string& /*path*/) {}
    virtual void onDisabled() {}
};

// A data asset by its file inside the content folder ("assets/Level1.json"), loaded once and shared.
// Assets are read-only to those who refer to them; only the asset's own hooks (and what they
// subscribe to) change it.
template <class T> class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<const T> asset, std::string path)
        : asset_(std::move(asset)), path_(std::move(path)) {}

    const T* get() const { return asset_.get(); }
    const T* operator->() const { return asset_.get(); }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& path() const { return path_; }
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.asset_ == b.asset_; }

private:
    std::shared_ptr<const T> asset_;
    std::string path_;
};

} // namespace Platform
