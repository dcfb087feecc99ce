#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/data_asset.h"
#include "platform/content/field_context.h"
#include "platform/content/template_ref.h"
#include "platform/core/refs.h"
#include "platform/core/result.h"
#include "platform/core/transform.h"

namespace Platform {

// How one field type is read from JSON and copied into an instantiated tree:
//
//     static Status read(const nlohmann::json& json, V& value, FieldReadContext& context);
//     static void copy(const V& from, V& to, const ReferenceRemap& remap);
//
// read gets a non-null value (a null in the file restores the field's registered default before any
// codec runs; codecs inside arrays see nulls themselves) and answers a short error, "expected a
// number", that the loader prefixes with file, object and field. A module adds its own value types
// by specialising this template; PlainFieldCodec gives the copy of types that hold no references.
template <class V> struct FieldCodec;

template <class V> struct PlainFieldCodec {
    static void copy(const V& from, V& to, const ReferenceRemap&) { to = from; }
};

// Enum names for content: specialise with a `values` array of name/value pairs.
//
//     template <> struct Platform::EnumNames<FollowMode> {
//         static constexpr std::pair<std::string_view, FollowMode> values[] = {
//             {"Child", FollowMode::Child}, {"Spline", FollowMode::Spline}};
//     };
template <class E> struct EnumNames {};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

namespace detail {

std::string describeJson(const nlohmann::json& json);
// Reads `count` numbers from a JSON array; a colour string "#rrggbb" / "#rrggbbaa" also fills 3 or 4.
Status readFloats(const nlohmann::json& json, float* out, int count, bool colourAllowed);
Result<TemplateRef> readTemplate(FieldReadContext& context, const std::string& path);
Result<std::shared_ptr<const DataAsset>> readAsset(FieldReadContext& context, const std::string& path);
Error assetMismatch(FieldReadContext& context, const std::string& path, const DataAsset& asset,
                    std::type_index wanted);
// The registered name of a component or asset type, for messages.
std::string registeredName(FieldReadContext& context, std::type_index type);

} // namespace detail

template <> struct FieldCodec<bool> : PlainFieldCodec<bool> {
    static Status read(const nlohmann::json& json, bool& value, FieldReadContext&) {
        if (!json.is_boolean()) {
            return Error{"expected true or false, got " + detail::describeJson(json)};
        }
        value = json.get<bool>();
        return Status::success();
    }
};

template <std::integral V>
requires(!std::same_as<V, bool>) struct FieldCodec<V> : PlainFieldCodec<V> {
    static Status read(const nlohmann::json& json, V& value, FieldReadContext&) {
        if (!json.is_number_integer()) {
            return Error{"expected an integer, got " + detail::describeJson(json)};
        }
        using Limits = std::numeric_limits<V>;
        if (json.is_number_unsigned()) {
            const auto read = json.get<std::uint64_t>();
            if (read > static_cast<std::uint64_t>(Limits::max())) {
                return outOfRange(json);
            }
            value = static_cast<V>(read);
            return Status::success();
        }
        const auto read = json.get<std::int64_t>();
        if (read < static_cast<std::int64_t>(Limits::min()) ||
            (read > 0 && static_cast<std::uint64_t>(read) > static_cast<std::uint64_t>(Limits::max()))) {
            return outOfRange(json);
        }
        value = static_cast<V>(read);
        return Status::success();
    }

private:
    static Error outOfRange(const nlohmann::json& json) {
        return Error{json.dump() + " is out of range (" + std::to_string(std::numeric_limits<V>::min()) +
                     " to " + std::to_string(std::numeric_limits<V>::max()) + ")"};
    }
};

template <std::floating_point V> struct FieldCodec<V> : PlainFieldCodec<V> {
    static Status read(const nlohmann::json& json, V& value, FieldReadContext&) {
        if (!json.is_number()) {
            return Error{"expected a number, got " + detail::describeJson(json)};
        }
        const V read = json.get<V>();
        if (!std::isfinite(read)) {
            return Error{json.dump() + " is out of range"};
        }
        value = read;
        return Status::success();
    }
};

template <> struct FieldCodec<std::string> : PlainFieldCodec<std::string> {
    static Status read(const nlohmann::json& json, std::string& value, FieldReadContext&) {
        if (!json.is_string()) {
            return Error{"expected a string, got " + detail::describeJson(json)};
        }
        value = json.get<std::string>();
        return Status::success();
    }
};

// [x, y], [x, y, z], [x, y, z, w]; a colour (vec3, vec4) may also be "#rrggbb" or "#rrggbbaa".
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> : PlainFieldCodec<glm::vec<N, float, glm::defaultp>> {
    static Status read(const nlohmann::json& json, glm::vec<N, float, glm::defaultp>& value,
                       FieldReadContext&) {
        return detail::readFloats(json, &value[0], N, N >= 3);
    }
};

// Euler angles in degrees, [x, y, z].
template <> struct FieldCodec<glm::quat> : PlainFieldCodec<glm::quat> {
    static Status read(const nlohmann::json& json, glm::quat& value, FieldReadContext&) {
        glm::vec3 degrees;
        if (Status status = detail::readFloats(json, &degrees[0], 3, false); !status.ok()) {
            return Error{"expected Euler angles in degrees [x, y, z], got " + detail::describeJson(json)};
        }
        value = Transform::fromEuler(degrees);
        return Status::success();
    }
};

template <NamedEnum E> struct FieldCodec<E> : PlainFieldCodec<E> {
    static Status read(const nlohmann::json& json, E& value, FieldReadContext&) {
        if (json.is_string()) {
            const std::string& name = json.get_ref<const std::string&>();
            for (const auto& [valueName, enumValue] : EnumNames<E>::values) {
                if (valueName == name) {
                    value = enumValue;
                    return Status::success();
                }
            }
        }
        std::string names;
        for (const auto& entry : EnumNames<E>::values) {
            names += (names.empty() ? "\"" : ", \"") + std::string(entry.first) + "\"";
        }
        return Error{"expected one of " + names + ", got " + detail::describeJson(json)};
    }
};

template <class V> struct FieldCodec<std::vector<V>> {
    static_assert(!std::is_same_v<V, bool>,
                  "std::vector<bool> has no element references: use std::vector<char>");

    // Elements are read in place, so references bound later keep pointing at them.
    static Status read(const nlohmann::json& json, std::vector<V>& value, FieldReadContext& context) {
        if (!json.is_array()) {
            return Error{"expected an array, got " + detail::describeJson(json)};
        }
        value.clear();
        value.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            const std::string index = "[" + std::to_string(i) + "]";
            FieldReadContext::Scope scope(context, index);
            if (Status status = FieldCodec<V>::read(json[i], value[i], context); !status.ok()) {
                return Error{nestFieldError(index, status.error().message)};
            }
        }
        return Status::success();
    }
    static void copy(const std::vector<V>& from, std::vector<V>& to, const ReferenceRemap& remap) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            FieldCodec<V>::copy(from[i], to[i], remap);
        }
    }
};

// An object path from a root of the file, "Lanes/Lane1/NearEnd"; null for none.
template <> struct FieldCodec<ObjectRef> {
    static Status read(const nlohmann::json& json, ObjectRef& value, FieldReadContext& context) {
        value = ObjectRef();
        if (json.is_null()) {
            return Status::success();
        }
        if (!json.is_string()) {
            return Error{"expected an object path or null, got " + detail::describeJson(json)};
        }
        return context.resolveLater(json.get<std::string>(), [&value](SceneObject& object) -> Status {
            value = ObjectRef(&object);
            return Status::success();
        });
    }
    static void copy(const ObjectRef& from, ObjectRef& to, const ReferenceRemap& remap) {
        to = remap.map(from);
    }
};

// As an object reference; the object must carry a T.
template <class T> struct FieldCodec<Ref<T>> {
    static Status read(const nlohmann::json& json, Ref<T>& value, FieldReadContext& context) {
        value = Ref<T>();
        if (json.is_null()) {
            return Status::success();
        }
        if (!json.is_string()) {
            return Error{"expected an object path or null, got " + detail::describeJson(json)};
        }
        std::string component = detail::registeredName(context, typeid(T));
        return context.resolveLater(json.get<std::string>(),
                                    [&value, component](SceneObject& object) -> Status {
                                        T* found = object.getComponent<T>();
                                        if (found == nullptr) {
                                            return Error{"\"" + object.path() + "\" has no " + component};
                                        }
                                        value = Ref<T>(found);
                                        return Status::success();
                                    });
    }
    static void copy(const Ref<T>& from, Ref<T>& to, const ReferenceRemap& remap) { to = remap.map(from); }
};

// A template file inside the content folder, "templates/Car.json"; null for none.
template <> struct FieldCodec<TemplateRef> : PlainFieldCodec<TemplateRef> {
    static Status read(const nlohmann::json& json, TemplateRef& value, FieldReadContext& context) {
        value = TemplateRef();
        if (json.is_null()) {
            return Status::success();
        }
        if (!json.is_string()) {
            return Error{"expected a template path or null, got " + detail::describeJson(json)};
        }
        auto loaded = detail::readTemplate(context, json.get<std::string>());
        if (!loaded) {
            return loaded.error();
        }
        value = loaded.value();
        return Status::success();
    }
};

// A data asset file inside the content folder, "assets/Level1.json"; null for none.
template <class T> struct FieldCodec<AssetRef<T>> : PlainFieldCodec<AssetRef<T>> {
    static Status read(const nlohmann::json& json, AssetRef<T>& value, FieldReadContext& context) {
        value = AssetRef<T>();
        if (json.is_null()) {
            return Status::success();
        }
        if (!json.is_string()) {
            return Error{"expected an asset path or null, got " + detail::describeJson(json)};
        }
        const std::string path = json.get<std::string>();
        auto loaded = detail::readAsset(context, path);
        if (!loaded) {
            return loaded.error();
        }
        auto typed = std::dynamic_pointer_cast<const T>(loaded.value());
        if (typed == nullptr) {
            return detail::assetMismatch(context, path, *loaded.value(), typeid(T));
        }
        value = AssetRef<T>(std::move(typed), path);
        return Status::success();
    }
};

} // namespace Platform
