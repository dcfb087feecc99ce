#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/asset_library.h"
#include "platform/content/template_library.h"
#include "platform/core/result.h"

namespace Platform {

class ComponentRegistry;
class ContentWorldAnchor;
class World;

// The content folder as the running game sees it: the component registry, the project's tags, and
// the templates and data assets loaded so far (each file once).
//
// Loaded templates are objects of one world. When that world goes (the engine shuts down or
// restarts) every template and asset is forgotten, and template references held elsewhere read as
// null; the next load reads the files again into the new world.
//
// One library exists at a time; instantiate() finds the registry through ContentLibrary::current().
class ContentLibrary {
public:
    ContentLibrary(std::filesystem::path folder, const ComponentRegistry& registry);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    static ContentLibrary& current();
    static bool exists();

    const std::filesystem::path& folder() const { return folder_; }
    const ComponentRegistry& registry() const { return registry_; }
    TemplateLibrary& templates() { return templates_; }
    AssetLibrary& assets() { return assets_; }

    // Tags objects may carry besides "Untagged"; the project settings give them.
    void setTags(const std::vector<std::string>& tags) { tags_ = {tags.begin(), tags.end()}; }
    bool isKnownTag(std::string_view tag) const {
        return tag == "Untagged" || tags_.contains(std::string(tag));
    }

    // Reads and parses a file of the content folder; safe on a loader thread. `path` is as written
    // in content; the error names it.
    Result<nlohmann::json> readJson(const std::string& path) const;

private:
    friend class TemplateLibrary;
    friend class AssetLibrary;
    friend class ContentWorldAnchor;

    // The libraries call this before they keep anything of `world`.
    void holdIn(World& world);
    void worldGone();

    static ContentLibrary* current_;

    std::filesystem::path folder_;
    const ComponentRegistry& registry_;
    std::set<std::string, std::less<>> tags_;
    TemplateLibrary templates_;
    AssetLibrary assets_;
    ContentWorldAnchor* anchor_ = nullptr;
};

} // namespace Platform
