/*
 * Connects the foundation components to scene content: it names each component for the registry,
 * lists the fields a scene may set and teaches the field system to read and copy an optional
 * timer. The codec specialization stands before the field lists because it must be declared before
 * anything makes the compiler instantiate it for that type.
 */
#include "foundation/register_components.h"

#include "foundation/camera_resize.h"
#include "foundation/camera_shake.h"
#include "foundation/click_on_back_press.h"
#include "foundation/simple_delayed_pooling.h"
#include "foundation/wait_class.h"
#include "foundation/wait_while_class.h"
#include "platform/content/field_registry.h"

// A scene sets a WaitClass's timer as {"FinishTime": seconds}; null or absent for none. Copies get the
// authored time only: the original's progress and task stay with it.
template <> struct Platform::FieldCodec<std::optional<GameHelper::WaitClass::Waiting>> {
    using Waiting = GameHelper::WaitClass::Waiting;

    // An unknown member is an error, so a misspelt name does not pass silently. An empty object is
    // accepted and gives a timer of 0 seconds.
    static Status read(const nlohmann::json& json, std::optional<Waiting>& value, FieldReadContext& context) {
        float finishTime = 0.0f;
        if (!json.is_object()) {
            return Error{"expected {\"FinishTime\": seconds} or null, got " + detail::describeJson(json)};
        }
        for (const auto& [name, member] : json.items()) {
            if (name != "FinishTime") {
                return Error{"." + name + ": unknown field"};
            }
            if (Status status = FieldCodec<float>::read(member, finishTime, context); !status.ok()) {
                return Error{nestFieldError("." + name, status.error().message)};
            }
        }
        // Reached only after every member has been read, so a failed read leaves the previous
        // timer as it was.
        value.emplace(finishTime);
        return Platform::Status::success();
    }
    // The destination is cleared first, so copying from an empty source also removes a timer it
    // already had. A new timer is then built from the finish time alone, and since that is a plain
    // number, the reference remap is not needed.
    static void copy(const std::optional<Waiting>& from, std::optional<Waiting>& to, const ReferenceRemap&) {
        to.reset();
        if (from) {
            to.emplace(from->FinishTime());
        }
    }
};

namespace GameHelper {

void WaitClass::describeFields(Platform::FieldList<WaitClass>& fields) {
    fields.field("Wait", &WaitClass::Wait);
}

// Shakes are started from code through Shake, and the private members are running state, so there
// is nothing for a scene to set.
void CameraShake::describeFields(Platform::FieldList<CameraShake>& /*fields*/) {}

void CameraResize::describeFields(Platform::FieldList<CameraResize>& fields) {
    fields.field("m_bResize", &CameraResize::m_bResize).field("targetAspect", &CameraResize::targetAspect);
}

void SimpleDelayedPooling::describeFields(Platform::FieldList<SimpleDelayedPooling>& fields) {
    fields.field("Prefab", &SimpleDelayedPooling::Prefab)
        .field("DespawnDelay", &SimpleDelayedPooling::DespawnDelay);
}

// The registered names are spelled out apart from the C++ types, so renaming a class leaves its
// registered name unchanged.
void registerFoundationComponents(Platform::ComponentRegistry& registry) {
    registry.addComponent<WaitClass>("WaitClass");
    registry.addComponent<WaitWhileClass>("WaitWhileClass");
    registry.addComponent<CameraResize>("CameraResize");
    registry.addComponent<CameraShake>("CameraShake");
    registry.addComponent<ClickOnBackPress>("ClickOnBackPress");
    registry.addComponent<SimpleDelayedPooling>("SimpleDelayedPooling");
}

} // namespace GameHelper
