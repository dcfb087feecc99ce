/*
 * Turns the parsed JSON of a scene or template file into ObjectNode trees and checks its structure
 * on the way. DocumentParser::node handles one object: it reads the name, refuses unknown keys and
 * reads the settings. It then reads either the overrides of a template instance or the components
 * and children of a plain object, and children lead back into node. Component types are looked up
 * in the registry here, but their field values stay raw JSON. The first error ends the parse and
 * is passed up unchanged.
 */
#include "platform/content/object_document.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/content/content_limits.h"
#include "platform/content/field_codec.h"
#include "platform/content/field_range.h"
#include "platform/content/json_file.h"
#include "platform/content/registry.h"
#include "platform/core/transform.h"

namespace Platform {
namespace {

using nlohmann::json;

// A key missing from this list is refused by node, so a new setting has to be added here as well
// as to its reader.
constexpr std::array<std::string_view, 9> objectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
// An instance takes "overrides" where a plain object takes "components" and "children".
constexpr std::array<std::string_view, 9> instanceKeys = {
    "template", "name", "tag", "layer", "active", "position", "scale", "rotation", "overrides"};

template <std::size_t N> bool isOneOf(const std::string& key, const std::array<std::string_view, N>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Checks one file's structure; every error names the file and the object it is about.
class DocumentParser {
public:
    DocumentParser(const std::string& file, const ComponentRegistry& registry)
        : file_(file), registry_(registry) {}

    // Reads one object and everything below it. parentPath is the name path of the parent, empty
    // for a root; slot is the position in the JSON, such as "children[1]", which stands in for the
    // name until that is known.
    Result<ObjectNode> node(const json& value, const std::string& parentPath, const std::string& slot) {
        if (!value.is_object()) {
            return fail(join(parentPath, slot),
                        "expected an object node, got " + detail::describeJson(value));
        }
        // The presence of the key alone decides, whatever its value: it selects the allowed keys,
        // whether a name is required and which parts are read.
        const bool instance = value.contains("template");
        ObjectNode node;
        std::string where = join(parentPath, slot);
        if (Status status = readName(value, instance, where, node); !status.ok()) {
            return status.error();
        }
        // Errors go by position up to here, "Car: children[1]", and by name path afterwards,
        // "Car/Wheel". An instance without a name keeps the position.
        if (!node.name.empty()) {
            where = parentPath.empty() ? node.name : parentPath + "/" + node.name;
        }
        // Runs after the name is read so that the error can use it. Without this check a misspelt
        // key would be ignored silently.
        for (const auto& [key, member] : value.items()) {
            if (instance ? !isOneOf(key, instanceKeys) : !isOneOf(key, objectKeys)) {
                return fail(where, "unknown key \"" + key + "\"" +
                                       (instance ? " on a template instance" : std::string()));
            }
        }
        if (instance) {
            const json& file = value["template"];
            if (!file.is_string()) {
                return fail(where,
                            "template: expected a template file path, got " + detail::describeJson(file));
            }
            auto path = normaliseContentPath(file.get<std::string>());
            if (!path) {
                return fail(where, "template: " + path.error().message);
            }
            // Stores the normalised form, so "templates/./Car.json" and "templates/Car.json" end
            // up as the same path.
            node.templatePath = path.value();
            // Without a name the template path helps to tell the instance apart: "children[1]
            // (templates/Car.json)".
            if (node.name.empty()) {
                where = join(parentPath, slot + " (" + node.templatePath + ")");
            }
        }
        if (Status status = readSettings(value, where, node); !status.ok()) {
            return status.error();
        }
        // An instance is finished here; "components" and "children" were already refused as
        // unknown keys.
        if (instance) {
            if (Status status = readOverrides(value, where, node); !status.ok()) {
                return status.error();
            }
            return node;
        }
        if (Status status = readComponents(value, where, node); !status.ok()) {
            return status.error();
        }
        if (Status status = readChildren(value, where, node); !status.ok()) {
            return status.error();
        }
        return node;
    }

private:
    static std::string join(const std::string& parentPath, const std::string& slot) {
        return parentPath.empty() ? slot : parentPath + ": " + slot;
    }

    // Puts the file and the object before the message: "scenes/Boot.json: Car/Wheel: active:
    // expected true or false, ...".
    Error fail(const std::string& where, const std::string& message) const {
        return Error{file_ + ": " + where + ": " + message};
    }

    // An instance may leave out its name, and node.name then stays empty. A plain object must have
    // one, and a name that is given has to be a non-empty string in both cases.
    Status readName(const json& value, bool instance, const std::string& where, ObjectNode& node) const {
        const auto name = value.find("name");
        if (name == value.end() && instance) {
            return Status::success();
        }
        // The tests depend on their order: the iterator must be valid before it is read, and
        // get_ref throws when the value is not a string.
        if (name == value.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            return fail(where, "expected a \"name\" string");
        }
        node.name = name->get<std::string>();
        if (node.name.find('/') != std::string::npos) {
            return fail(where, "the name \"" + node.name + "\" contains '/', which separates object paths");
        }
        return Status::success();
    }

    // Reads the settings that plain objects and instances share. An absent key leaves the node's
    // member as it was.
    Status readSettings(const json& value, const std::string& where, ObjectNode& node) const {
        for (const char* key : {"tag", "layer"}) {
            if (const auto found = value.find(key); found != value.end()) {
                if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
                    return fail(where,
                                std::string(key) + ": expected a name, got " + detail::describeJson(*found));
                }
                (std::string_view(key) == "tag" ? node.tag : node.layer) = found->get<std::string>();
            }
        }
        if (const auto active = value.find("active"); active != value.end()) {
            if (!active->is_boolean()) {
                return fail(where, "active: expected true or false, got " + detail::describeJson(*active));
            }
            node.active = active->get<bool>();
        }
        for (const char* key : {"position", "scale", "rotation"}) {
            const auto found = value.find(key);
            if (found == value.end()) {
                continue;
            }
            const std::string_view name = key;
            glm::vec3 vector;
            Status status = detail::readFloats(*found, &vector[0], 3, false);
            // The range check needs a successful read, because vector has no value of its own
            // before it. Rotation is left out, as its numbers are angles and neither of the two
            // ranges applies.
            if (status.ok() && name != "rotation") {
                status =
                    checkRange(vector, name == "position" ? ContentLimits::coordinate : ContentLimits::scale);
            }
            if (!status.ok()) {
                return fail(where, std::string(key) + ": " + status.error().message);
            }
            if (name == "rotation") {
                // The file gives three Euler angles, while the node keeps the rotation made from
                // them.
                node.rotation = Transform::fromEuler(vector);
            } else {
                (name == "position" ? node.position : node.scale) = vector;
            }
        }
        return Status::success();
    }

    Status readComponents(const json& value, const std::string& where, ObjectNode& node) const {
        const auto components = value.find("components");
        if (components == value.end()) {
            return Status::success();
        }
        if (!components->is_array()) {
            return fail(where, "components: expected an array, got " + detail::describeJson(*components));
        }
        // Comes before the loop, so an array that is too long is refused without parsing its
        // entries.
        if (components->size() > ContentLimits::componentsPerObject) {
            return fail(where,
                        "components: " + std::to_string(components->size()) + " of them, more than the " +
                            std::to_string(ContentLimits::componentsPerObject) + " an object may have");
        }
        for (std::size_t i = 0; i < components->size(); ++i) {
            const json& entry = (*components)[i];
            const std::string slot = "components[" + std::to_string(i) + "]";
            // contains has to come before entry["type"], since operator[] on a const json must not
            // be given an absent key.
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                return fail(where, slot + ": expected an object with a \"type\" name");
            }
            auto component = componentEntry(entry["type"].get<std::string>(), entry, where, slot);
            if (!component) {
                return component.error();
            }
            node.components.push_back(std::move(component.value()));
        }
        return Status::success();
    }

    // Serves both component arrays and overrides: the type name comes from "type" in the first and
    // from the key in the second. Only the type and "enabled" are checked; whether the fields
    // exist or fit their members is not decided here.
    Result<ComponentEntry> componentEntry(const std::string& typeName, const json& entry,
                                          const std::string& where, const std::string& slot) const {
        ComponentEntry component;
        component.type = registry_.findComponent(typeName);
        if (component.type == nullptr) {
            return fail(where, slot + ": unknown component type \"" + typeName + "\"");
        }
        for (const auto& [key, member] : entry.items()) {
            if (key == "enabled") {
                if (!member.is_boolean()) {
                    return fail(where, typeName + ".enabled: expected true or false, got " +
                                           detail::describeJson(member));
                }
                component.enabled = member.get<bool>();
            } else if (key != "type") {
                // The entry {"type": "Spline", "closed": true} leaves only "closed" in fields,
                // since "type" has already chosen the component.
                component.fields[key] = member;
            }
        }
        return component;
    }

    // Passes this object's own path on as the parent path, so errors gain one name per level. It
    // recurses through node as deep as the children are nested and keeps their order.
    Status readChildren(const json& value, const std::string& where, ObjectNode& node) {
        const auto children = value.find("children");
        if (children == value.end()) {
            return Status::success();
        }
        if (!children->is_array()) {
            return fail(where, "children: expected an array, got " + detail::describeJson(*children));
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            auto child = this->node((*children)[i], where, "children[" + std::to_string(i) + "]");
            if (!child) {
                return child.error();
            }
            node.children.push_back(std::move(child.value()));
        }
        return Status::success();
    }

    // Accepts "." alone, or names separated by '/' of which none is empty, "." or "..".
    // "Body/Wheel" passes, while "", "/Body" and "Body//Wheel" do not.
    static bool isOverridePath(const std::string& path) {
        if (path == ".") {
            return true;
        }
        std::size_t start = 0;
        // The comparison includes the end so that a trailing slash is caught: in "Body/", of
        // length 5, start reaches 5 and the empty segment there is refused.
        while (start <= path.size()) {
            // With no further slash, find returns npos, and min turns that into the end of the
            // path, so the last segment is checked like the others.
            const std::size_t slash = std::min(path.find('/', start), path.size());
            const std::string_view segment = std::string_view(path).substr(start, slash - start);
            if (segment.empty() || segment == "." || segment == "..") {
                return false;
            }
            start = slash + 1;
        }
        return true;
    }

    // Reads two nested levels, child path and then component type: {"Body": {"Spline": {"closed":
    // true}}} gives one entry for "Body" with one Spline component. Whether the template has such
    // a child or component is not checked here.
    Status readOverrides(const json& value, const std::string& where, ObjectNode& node) const {
        const auto overrides = value.find("overrides");
        if (overrides == value.end()) {
            return Status::success();
        }
        if (!overrides->is_object()) {
            return fail(where, "overrides: expected an object of child paths, got " +
                                   detail::describeJson(*overrides));
        }
        // nlohmann::json keeps object keys sorted, so the entries come out in key order and not in
        // the order of the file.
        for (const auto& [path, types] : overrides->items()) {
            const std::string slot = "overrides[\"" + path + "\"]";
            if (!isOverridePath(path)) {
                return fail(where, slot + ": expected \".\" or a path of child names, \"Body/Wheel\"");
            }
            if (!types.is_object()) {
                return fail(where, slot + ": expected an object of component types, got " +
                                       detail::describeJson(types));
            }
            OverrideEntry entry{path, {}};
            for (const auto& [typeName, fields] : types.items()) {
                if (!fields.is_object()) {
                    return fail(where, slot + ": " + typeName + ": expected an object of fields, got " +
                                           detail::describeJson(fields));
                }
                auto component = componentEntry(typeName, fields, where, slot);
                if (!component) {
                    return component.error();
                }
                entry.components.push_back(std::move(component.value()));
            }
            node.overrides.push_back(std::move(entry));
        }
        return Status::success();
    }

    // Both members are references, so the file name and the registry must outlive the parser. The
    // two functions below use it only as a local variable.
    const std::string& file_;
    const ComponentRegistry& registry_;
};

} // namespace

Result<std::vector<ObjectNode>> parseSceneDocument(const json& document, const std::string& file,
                                                   const ComponentRegistry& registry) {
    // The order matters here too: contains protects the lookup in the const document that follows
    // it.
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        return Error{file + ": expected {\"objects\": [...]}"};
    }
    for (const auto& [key, member] : document.items()) {
        if (key != "objects") {
            return Error{file + ": unknown key \"" + key + "\""};
        }
    }
    DocumentParser parser(file, registry);
    std::vector<ObjectNode> roots;
    const json& objects = document["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Roots have no parent path, so their errors start with their own name or, before it is
        // known, with a position such as "objects[2]".
        auto root = parser.node(objects[i], "", "objects[" + std::to_string(i) + "]");
        if (!root) {
            return root.error();
        }
        roots.push_back(std::move(root.value()));
    }
    return roots;
}

// A template file is a single object without the "objects" wrapper. It goes through the same node
// function as scene objects, so a "template" key at its top level makes the result an instance.
Result<ObjectNode> parseTemplateDocument(const json& document, const std::string& file,
                                         const ComponentRegistry& registry) {
    DocumentParser parser(file, registry);
    return parser.node(document, "", "root");
}

} // namespace Platform
