#pragma once

// The contract between component types and the content loader: every component or data-asset type
// registers its fields once (name, member, and the member's initial value as its default); the
// loader fills them from JSON and instantiation copies them, remapping references into the copy.
//
//     void Spline::describeFields(Platform::FieldList<Spline>& fields) {
//         fields.field("points", &Spline::points).field("closed", &Spline::closed);
//     }
//     registry.addComponent<Spline>("Spline");
//
// Supported member types are those with a FieldCodec: bool, integers, float, double, std::string,
// glm::vec2/3/4, glm::quat (Euler degrees in JSON), enums that declare their names, std::vector of
// any of these, ObjectRef, Ref<T>, TemplateRef and AssetRef<T>. Other modules add codecs for their own
// value types (the game's Range, for one) by specialising FieldCodec.

#include "platform/content/field_codec.h"
#include "platform/content/registry.h"
