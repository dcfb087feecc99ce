#pragma once

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/data_asset.h"
#include "platform/content/field_codec.h"
#include "platform/content/field_context.h"
#include "platform/content/field_range.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/result.h"
#include "platform/core/scene_object.h"

namespace Platform {

// One registered field of T: reads it from JSON and copies it between two Ts.
template <class T> class FieldAccess {
public:
    explicit FieldAccess(std::string name) : name_(std::move(name)) {}
    virtual ~FieldAccess() = default;

    const std::string& name() const { return name_; }
    // A null value restores the field's default.
    virtual Status read(const nlohmann::json& json, T& target, FieldReadContext& context) const = 0;
    virtual void copy(const T& from, T& to, const ReferenceRemap& remap) const = 0;

private:
    std::string name_;
};

template <class T, class V> class MemberField : public FieldAccess<T> {
public:
    MemberField(std::string name, V T::*member, V defaultValue)
        : FieldAccess<T>(std::move(name)), member_(member), default_(std::move(defaultValue)) {}

    Status read(const nlohmann::json& json, T& target, FieldReadContext& context) const override {
        if (json.is_null()) {
            target.*member_ = default_;
            return Status::success();
        }
        return FieldCodec<V>::read(json, target.*member_, context);
    }
    void copy(const T& from, T& to, const ReferenceRemap& remap) const override {
        FieldCodec<V>::copy(from.*member_, to.*member_, remap);
    }

protected:
    V T::*member_;
    V default_;
};

// A member whose numbers must lie in a range: a size above 0, a coordinate inside the world.
template <class T, class V> class BoundedField : public MemberField<T, V> {
public:
    BoundedField(std::string name, V T::*member, V defaultValue, NumberRange range)
        : MemberField<T, V>(std::move(name), member, std::move(defaultValue)), range_(range) {}

    Status read(const nlohmann::json& json, T& target, FieldReadContext& context) const override {
        if (Status status = MemberField<T, V>::read(json, target, context); !status.ok()) {
            return status;
        }
        return checkRange(target.*this->member_, range_);
    }

private:
    NumberRange range_;
};

// A field registered by a base class, used on a derived one.
template <class T, class Base> class InheritedField : public FieldAccess<T> {
public:
    explicit InheritedField(std::unique_ptr<FieldAccess<Base>> field)
        : FieldAccess<T>(field->name()), field_(std::move(field)) {}

    Status read(const nlohmann::json& json, T& target, FieldReadContext& context) const override {
        return field_->read(json, target, context);
    }
    void copy(const T& from, T& to, const ReferenceRemap& remap) const override {
        field_->copy(from, to, remap);
    }

private:
    std::unique_ptr<FieldAccess<Base>> field_;
};

// The fields of T that content sets. Each field's default is its value in a default-constructed T
// (the prototype the registry makes once), so constructors must not reach the engine.
template <class T> class FieldList {
public:
    // The prototype only has to live while fields are being added.
    explicit FieldList(const T& prototype) : prototype_(&prototype) {}

    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> FieldList& field(std::string name, V Owner::*member) {
        V T::*own = member;
        add(std::make_unique<MemberField<T, V>>(std::move(name), own, prototype_->*own));
        return *this;
    }

    // A field whose numbers must lie in `range`: the number, each coordinate of a vector, each
    // element of an array.
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> && RangeCheckable<V> FieldList&
    field(std::string name, V Owner::*member, const NumberRange& range) {
        V T::*own = member;
        add(std::make_unique<BoundedField<T, V>>(std::move(name), own, prototype_->*own, range));
        return *this;
    }

    // Takes every field Base registers (its defaults as this type sets them).
    template <class Base>
    requires std::is_base_of_v<Base, T> FieldList& inherit() {
        FieldList<Base> base(*prototype_);
        Base::describeFields(base);
        for (auto& field : std::move(base).takeFields()) {
            add(std::make_unique<InheritedField<T, Base>>(std::move(field)));
        }
        return *this;
    }

    const FieldAccess<T>* find(std::string_view name) const {
        const auto found = byName_.find(name);
        return found == byName_.end() ? nullptr : fields_[found->second].get();
    }
    const std::vector<std::unique_ptr<FieldAccess<T>>>& fields() const { return fields_; }
    std::vector<std::unique_ptr<FieldAccess<T>>> takeFields() && { return std::move(fields_); }

    // Reads every member of a JSON object into its field; an unknown name is an error.
    Status read(const nlohmann::json& object, T& target, FieldReadContext& context) const {
        for (const auto& [name, value] : object.items()) {
            const FieldAccess<T>* field = find(name);
            if (field == nullptr) {
                return Error{name + ": unknown field"};
            }
            FieldReadContext::Scope scope(context, name);
            if (Status status = field->read(value, target, context); !status.ok()) {
                return Error{nestFieldError(name, status.error().message)};
            }
        }
        return Status::success();
    }

    void copy(const T& from, T& to, const ReferenceRemap& remap) const {
        for (const auto& field : fields_) {
            field->copy(from, to, remap);
        }
    }

private:
    void add(std::unique_ptr<FieldAccess<T>> field) {
        if (byName_.contains(field->name())) {
            Log::error("Field " + field->name() + " is registered twice");
            assert(false && "a field name is registered twice");
            return;
        }
        byName_.emplace(field->name(), fields_.size());
        fields_.push_back(std::move(field));
    }

    const T* prototype_;
    std::vector<std::unique_ptr<FieldAccess<T>>> fields_;
    std::map<std::string, std::size_t, std::less<>> byName_;
};

template <class T>
concept DescribesFields = requires(FieldList<T>& fields) {
    T::describeFields(fields);
};

template <class T>
concept DeclaresDescribeFields = requires {
    &T::describeFields;
};

// A plain record with fields of its own (a spawn-table entry) reads as a JSON object of them.
template <class V>
requires DescribesFields<V> &&
    (!std::is_base_of_v<Component, V>)&&(!std::is_base_of_v<DataAsset, V>)struct FieldCodec<V> {
    static const FieldList<V>& fields() {
        static const V prototype{};
        static const FieldList<V> list = [] {
            FieldList<V> made(prototype);
            V::describeFields(made);
            return made;
        }();
        return list;
    }
    static Status read(const nlohmann::json& json, V& value, FieldReadContext& context) {
        if (!json.is_object()) {
            return Error{"expected an object of fields, got " + detail::describeJson(json)};
        }
        if (Status status = fields().read(json, value, context); !status.ok()) {
            return Error{"." + status.error().message};
        }
        return Status::success();
    }
    static void copy(const V& from, V& to, const ReferenceRemap& remap) { fields().copy(from, to, remap); }
};

// The fields of one registered type, behind its common base (Component or DataAsset).
template <class Base> class RegisteredFields {
public:
    virtual ~RegisteredFields() = default;
    virtual Status read(const nlohmann::json& object, Base& target, FieldReadContext& context) const = 0;
    virtual void copy(const Base& from, Base& to, const ReferenceRemap& remap) const = 0;
};

template <class Base, class T> class TypedFields : public RegisteredFields<Base> {
public:
    TypedFields() {
        const T prototype{};
        FieldList<T> list(prototype);
        if constexpr (DeclaresDescribeFields<T>) {
            T::describeFields(list); // a base's describeFields does not fit: declare one, or inherit<Base>()
        }
        list_ = std::make_unique<FieldList<T>>(std::move(list));
    }
    Status read(const nlohmann::json& object, Base& target, FieldReadContext& context) const override {
        return list_->read(object, static_cast<T&>(target), context);
    }
    void copy(const Base& from, Base& to, const ReferenceRemap& remap) const override {
        list_->copy(static_cast<const T&>(from), static_cast<T&>(to), remap);
    }
    const FieldList<T>& list() const { return *list_; }

private:
    std::unique_ptr<FieldList<T>> list_;
};

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<Component*(SceneObject&)> addTo;
    std::unique_ptr<RegisteredFields<Component>> fields;
};

struct AssetType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<DataAsset>()> make;
    std::unique_ptr<RegisteredFields<DataAsset>> fields;
};

// Every component and data-asset type that content can name. The app makes one and fills it by
// calling each module's registerXxxComponents(registry) before any content is read; it is read-only
// from then on, so loader threads may look types up.
class ComponentRegistry {
public:
    // Keys a component entry in a scene file may hold besides its fields.
    static bool isReservedComponentKey(std::string_view key) { return key == "type" || key == "enabled"; }

    template <class T> void addComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
        static_assert(std::is_default_constructible_v<T>, "content builds components default-constructed");
        auto fields = std::make_unique<TypedFields<Component, T>>();
        for (const auto& field : fields->list().fields()) {
            if (isReservedComponentKey(field->name())) {
                Log::error(name + "." + field->name() + ": this field name is reserved in scene files");
                assert(false && "a component field uses a reserved name");
            }
        }
        add(ComponentType{std::move(name), typeid(T),
                          [](SceneObject& object) -> Component* { return object.addComponent<T>(); },
                          std::move(fields)});
    }

    template <class T> void addAsset(std::string name) {
        static_assert(std::is_base_of_v<DataAsset, T>, "addAsset needs a DataAsset type");
        add(AssetType{std::move(name), typeid(T), [] { return std::make_unique<T>(); },
                      std::make_unique<TypedFields<DataAsset, T>>()});
    }

    const ComponentType* findComponent(std::string_view name) const;
    const ComponentType* findComponent(std::type_index type) const;
    const AssetType* findAsset(std::string_view name) const;
    const AssetType* findAsset(std::type_index type) const;
    // The registered name of a component or asset type; the C++ name when it is not registered.
    std::string nameOf(std::type_index type) const;

private:
    void add(ComponentType type);
    void add(AssetType type);

    std::vector<std::unique_ptr<ComponentType>> components_;
    std::vector<std::unique_ptr<AssetType>> assets_;
    std::map<std::string, const ComponentType*, std::less<>> componentsByName_;
    std::unordered_map<std::type_index, const ComponentType*> componentsByType_;
    std::map<std::string, const AssetType*, std::less<>> assetsByName_;
    std::unordered_map<std::type_index, const AssetType*> assetsByType_;
};

} // namespace Platform
