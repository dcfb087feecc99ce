/*
 * Turns a template file into one detached object tree, cached under its normalised path, and hands
 * out references that share the tree's slot. A load parses the document, lists an empty slot and
 * has a TreeBuilder make the tree, which can call back into load for templates nested inside. A
 * failed build takes its slot out again, so a later load starts afresh.
 */
#include "platform/content/template_library.h"

#include "platform/content/content_library.h"
#include "platform/content/json_file.h"
#include "platform/content/object_document.h"
#include "platform/content/tree_builder.h"
#include "platform/core/world.h"

namespace Platform {

Result<TemplateRef> TemplateLibrary::load(const std::string& path) {
    return load(path, World::current());
}

Result<TemplateRef> TemplateLibrary::load(const std::string& path, World& world) {
    auto normal = normaliseContentPath(path);
    if (!normal) {
        return normal.error();
    }
    const std::string& file = normal.value();
    if (const auto cached = slots_.find(file); cached != slots_.end()) {
        return TemplateRef(cached->second);
    }
    auto document = content_.readJson(file);
    if (!document) {
        return document.error();
    }
    auto node = parseTemplateDocument(document.value(), file, content_.registry());
    if (!node) {
        return node.error();
    }
    content_.holdIn(world);
    // Listed before it is built, so that references of the template to itself find it.
    auto slot = std::make_shared<TemplateSlot>(TemplateSlot{file, nullptr});
    slots_.emplace(file, slot);
    TreeBuilder builder(content_, world, file);
    Status status = builder.addRoot(node.value());
    if (status.ok()) {
        status = builder.resolveReferences();
    }
    if (!status.ok()) {
        slots_.erase(file);
        return status.error();
    }
    // release() empties the builder's root list, so its destructor leaves this tree alone. addRoot
    // ran once, so the front is the only root.
    slot->root = builder.release().front();
    return TemplateRef(slot);
}

void TemplateLibrary::forget() {
    for (auto& [path, slot] : slots_) {
        // References held elsewhere share the slot, so they read null from here on instead of a
        // dangling pointer.
        slot->root = nullptr;
    }
    slots_.clear();
}

void TemplateLibrary::destroyAll(World& world) {
    for (auto& [path, slot] : slots_) {
        if (slot->root != nullptr) {
            world.destroyImmediately(*slot->root);
        }
    }
    forget();
}

} // namespace Platform
