#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/refs.h"
#include "platform/core/result.h"

namespace Platform {

class ContentLibrary;
class World;

// What a codec may need while it reads one field: the content library (templates, data assets), the
// world they are built in, and a way to bind object references once every object of the file exists.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;

    virtual ContentLibrary& content() = 0;
    virtual World& world() = 0;
    // Binds the object at `path` (names from a root of the file) after the whole file is built.
    // bind's error says what is wrong with the object found. Fails at once where objects cannot be
    // referenced (data assets).
    virtual Status resolveLater(std::string path, std::function<Status(SceneObject&)> bind) = 0;

    // The field being read, for the errors of references bound later: "m_stops[2].target".
    std::string fieldPath() const;

    // Names one level of the field being read while it lives.
    class Scope {
    public:
        Scope(FieldReadContext& context, std::string segment) : context_(context) {
            context_.fieldPath_.push_back(std::move(segment));
        }
        ~Scope() { context_.fieldPath_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReadContext& context_;
    };

private:
    std::vector<std::string> fieldPath_;
};

// Which original objects and components became which copies, for the references of a copied tree:
// a reference into the copied tree turns into one to the copy's own part; any other stays as it is.
class ReferenceRemap {
public:
    // Also pairs the components of both objects by position; null marks a component left uncopied.
    void add(const SceneObject& original, SceneObject& copy, const std::vector<Component*>& copiedComponents);

    ObjectRef map(const ObjectRef& reference) const;
    template <class T> Ref<T> map(const Ref<T>& reference) const {
        const auto copy = components_.find(key(reference.handle()));
        if (copy == components_.end()) {
            return reference;
        }
        return Ref<T>(dynamic_cast<T*>(copy->second));
    }

private:
    static std::uint64_t key(SlotHandle handle) {
        return (std::uint64_t(handle.generation) << 32) | handle.index;
    }

    std::unordered_map<std::uint64_t, SceneObject*> objects_;
    std::unordered_map<std::uint64_t, Component*> components_;
};

// Joins an error of a part to the name of that part: "m_spawns" + "[2].Prefab: ..." or + ": ...".
std::string nestFieldError(const std::string& part, const std::string& inner);

} // namespace Platform
