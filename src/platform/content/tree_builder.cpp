/*
 * Makes one object per parsed node, new or copied from a template, and gives it settings,
 * components, overrides and children in that order. Reading a component's fields can call back
 * into resolveLater, which queues references to other objects until resolveReferences binds them.
 * Callers add the roots, resolve, then release. The first failure ends the work and is reported
 * with the file and the place in the tree.
 */
#include "platform/content/tree_builder.h"

#include "platform/content/content_library.h"
#include "platform/content/object_copy.h"
#include "platform/content/object_path.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"

namespace Platform {

TreeBuilder::TreeBuilder(ContentLibrary& content, World& world, std::string file)
    : content_(content), world_(world), file_(std::move(file)) {}

TreeBuilder::~TreeBuilder() {
    for (SceneObject* root : roots_) {
        world_.destroyImmediately(*root);
    }
}

std::vector<SceneObject*> TreeBuilder::release() {
    // Leaves roots_ empty, which is what stops the destructor from destroying the trees just
    // handed over.
    return std::exchange(roots_, {});
}

Error TreeBuilder::fail(const std::string& where, const std::string& message) const {
    return Error{file_ + ": " + where + ": " + message};
}

Status TreeBuilder::addRoot(const ObjectNode& node) {
    return build(node, nullptr);
}

Status TreeBuilder::build(const ObjectNode& node, SceneObject* parent) {
    // Serves error messages only. An unnamed instance of "templates/Car.json" under "Road" is
    // reported as "Road/(templates/Car.json)", while the object keeps the name copied from its
    // template.
    const std::string name = node.name.empty() ? "(" + node.templatePath + ")" : node.name;
    auto made = makeObject(node, parent, parent ? parent->path() + "/" + name : name);
    if (!made) {
        return made.error();
    }
    SceneObject& object = *made.value();
    if (Status status = applySettings(node, object); !status.ok()) {
        return status;
    }
    for (const ComponentEntry& entry : node.components) {
        Component* component = entry.type->addTo(object);
        if (entry.enabled) {
            component->setEnabled(*entry.enabled);
        }
        if (Status status = readFields(entry, *component, object); !status.ok()) {
            return status;
        }
    }
    // Runs before the node's own children are built, so override paths reach the children the
    // template copy brought, not those this node adds.
    if (Status status = applyOverrides(node, object); !status.ok()) {
        return status;
    }
    for (const ObjectNode& child : node.children) {
        if (Status status = build(child, &object); !status.ok()) {
            return status;
        }
    }
    return Status::success();
}

Result<SceneObject*> TreeBuilder::makeObject(const ObjectNode& node, SceneObject* parent,
                                             const std::string& where) {
    SceneObject* object = nullptr;
    if (node.templatePath.empty()) {
        object = &world_.createDetached(node.name, parent);
    } else {
        auto source = content_.templates().load(node.templatePath, world_);
        if (!source) {
            return fail(where, source.error().message);
        }
        // A successful load with a null root means that template is still being built further up
        // the call chain. If A holds B and B holds A, the inner load of A ends here instead of
        // recursing without end.
        if (!source.value()) {
            return fail(where, node.templatePath + " contains an instance of itself");
        }
        // Settings and overrides then change this copy, so the cached tree stays as its file
        // describes it for the next instance.
        object = &copyTree(*source.value().get(), world_, &content_.registry(), parent);
        if (!node.name.empty()) {
            object->setName(node.name);
        }
    }
    // Listed as soon as it exists, before settings or components can fail, so the destructor can
    // find a half-built tree. Children are reached through their parent and are not listed.
    if (parent == nullptr) {
        roots_.push_back(object);
    }
    return object;
}

Status TreeBuilder::applySettings(const ObjectNode& node, SceneObject& object) {
    // Each setting is optional, and an absent one keeps what the object already has. An instance
    // that gives only a position keeps its template's tag, layer, rotation and scale.
    if (node.tag) {
        if (!content_.isKnownTag(*node.tag)) {
            return fail(object.path(), "tag: \"" + *node.tag + "\" is not one of the project's tags");
        }
        object.setTag(*node.tag);
    }
    if (node.layer) {
        const std::optional<int> layer = Engine::current().layers().indexOf(*node.layer);
        if (!layer) {
            return fail(object.path(), "layer: \"" + *node.layer + "\" is not one of the project's layers");
        }
        object.setLayer(*layer);
    }
    if (node.active) {
        object.setActive(*node.active);
    }
    if (node.position) {
        object.transform().setLocalPosition(*node.position);
    }
    if (node.rotation) {
        object.transform().setLocalRotation(*node.rotation);
    }
    if (node.scale) {
        object.transform().setLocalScale(*node.scale);
    }
    return Status::success();
}

Status TreeBuilder::applyOverrides(const ObjectNode& node, SceneObject& instance) {
    for (const OverrideEntry& entry : node.overrides) {
        SceneObject* target = &instance;
        // "." means the instance itself; other paths are looked up starting from its children.
        if (entry.path != ".") {
            auto found = findObjectByPath(instance.children(), entry.path, instance.path());
            if (!found) {
                return fail(instance.path(), "overrides[\"" + entry.path + "\"]: " + found.error().message);
            }
            target = found.value();
        }
        for (const ComponentEntry& override : entry.components) {
            Component* component = nullptr;
            for (const auto& candidate : target->components()) {
                const Component& present = *candidate;
                // typeid on a reference gives the dynamic type, so a component of a derived class
                // does not match. With several of the same type, the first one takes the override.
                if (std::type_index(typeid(present)) == override.type->type) {
                    component = candidate.get();
                    break;
                }
            }
            if (component == nullptr) {
                return fail(target->path(), "overrides: it has no " + override.type->name + " component");
            }
            if (override.enabled) {
                component->setEnabled(*override.enabled);
            }
            if (Status status = readFields(override, *component, *target); !status.ok()) {
                return status;
            }
        }
    }
    return Status::success();
}

Status TreeBuilder::readFields(const ComponentEntry& entry, Component& component, const SceneObject& object) {
    // Set before the read because resolveLater, called from inside it, is not told which component
    // is being read.
    readingComponent_ = object.path() + ": " + entry.type->name;
    if (Status status = entry.type->fields->read(entry.fields, component, *this); !status.ok()) {
        return fail(object.path(), entry.type->name + "." + status.error().message);
    }
    return Status::success();
}

Status TreeBuilder::resolveLater(std::string path, std::function<Status(SceneObject&)> bind) {
    // The description is put together now, since readingComponent_ will name another component by
    // the time the reference is bound. Success here means only that it is queued; a wrong path
    // shows up in resolveReferences.
    pending_.push_back({readingComponent_ + "." + fieldPath(), std::move(path), std::move(bind)});
    return Status::success();
}

Status TreeBuilder::resolveReferences() {
    for (const PendingReference& reference : pending_) {
        // The search starts at roots_, so this has to run after the last addRoot and before
        // release() empties the list.
        auto target = findObjectByPath(roots_, reference.path, "");
        if (!target) {
            return Error{file_ + ": " + reference.where + ": " + target.error().message};
        }
        if (Status status = reference.bind(*target.value()); !status.ok()) {
            return Error{file_ + ": " + reference.where + ": " + status.error().message};
        }
    }
    pending_.clear();
    return Status::success();
}

} // namespace Platform
