#pragma once

#include <memory>
#include <string>

namespace Platform {

class SceneObject;

// One template file, loaded once into a detached object tree. The root reads as null while the
// file is still being built and after the world that held it has gone.
struct TemplateSlot {
    std::string path;
    SceneObject* root = nullptr;
};

// A template by its file inside the content folder ("templates/Car.json"). Copies share the loaded
// tree; instantiate(ref) makes a live copy of it.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const TemplateSlot> slot) : slot_(std::move(slot)) {}

    // The template's root: detached, never active. Null when no template is set.
    const SceneObject* get() const { return slot_ ? slot_->root : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    const std::string& path() const;
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;

private:
    std::shared_ptr<const TemplateSlot> slot_;
};

inline const std::string& TemplateRef::path() const {
    static const std::string none;
    return slot_ ? slot_->path : none;
}

} // namespace Platform
