#pragma once

// The contract between component types and the content loader: every component or data-asset type
// registers its fields once (name, member, and the member's value in a default-constructed object as
// its default); the loader fills them from JSON and instantiation copies them, remapping references
// into the copy.
//
//     void Spline::describeFields(Platform::FieldList<Spline>& fields) {
//         fields.field("points", &Spline::points).field("closed", &Spline::closed);
//     }
//     registry.addComponent<Spline>("Spline");     // a Component
//     registry.addAsset<LevelData>("LevelData");   // a DataAsset
//
// A type derived from a registered one takes its base's fields with fields.inherit<Base>() (or lists
// base members itself); a type without fields needs no describeFields. Component constructors must
// not reach the engine: the registry default-constructs one of each type to learn the defaults.
// In a scene file a component's entry holds "type", an optional "enabled" and its fields, so no
// component field may be called "type" or "enabled". A null value restores the field's default.
// A numeric field may name the range its numbers must lie in (field_range.h, content_limits.h):
//
//     fields.inherit<Collider>().field("radius", &SphereCollider::radius_, ContentLimits::extent);
//
// Supported member types are those with a FieldCodec (field_codec.h): bool, integers (range-checked),
// float, double, std::string, glm::vec2/3/4 (arrays; vec3/vec4 also "#rrggbb"/"#rrggbbaa"),
// glm::quat (Euler degrees [x, y, z]), enums that specialise EnumNames, std::vector of any of these,
// plain structs that declare describeFields themselves (read as a JSON object), ObjectRef and Ref<T>
// (an object path from a root of the file, bound after the whole file is built), TemplateRef
// ("templates/Car.json") and AssetRef<T> ("assets/Level1.json"). Other modules add codecs for their
// own value types (the game's Range, for one) by specialising FieldCodec; PlainFieldCodec<V> gives
// the copy of a type that holds no references.

#include "platform/content/content_limits.h"
#include "platform/content/field_codec.h"
#include "platform/content/registry.h"
