#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/content/template_ref.h"
#include "platform/core/result.h"

namespace Platform {

class ContentLibrary;
class World;

// Template files, each built once into a detached tree (never active, no hooks) and kept.
class TemplateLibrary {
public:
    explicit TemplateLibrary(ContentLibrary& content) : content_(content) {}

    // `path` is a template file inside the content folder, "templates/Car.json". A template that is
    // still being built (it refers to itself) comes back with a null root, filled once it is done.
    Result<TemplateRef> load(const std::string& path, World& world);
    Result<TemplateRef> load(const std::string& path);

private:
    friend class ContentLibrary;

    void forget();
    void destroyAll(World& world);

    ContentLibrary& content_;
    std::map<std::string, std::shared_ptr<TemplateSlot>> slots_;
};

} // namespace Platform
