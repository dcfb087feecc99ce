#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/field_registry.h"
#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Platform {

class Animator;

// Shows what an animator's state means on screen: while the animator is in states[i], objects[i] is
// active; every listed object of another state is inactive. An object may stand for several states
// (a crash and the wreck after it). A traffic light's lit lamps and a car's status marker use it.
class StateObjects : public Component {
public:
    Ref<Animator> animator;          // on this object when not set
    std::vector<std::string> states; // paired with objects by index
    std::vector<ObjectRef> objects;

    static void describeFields(FieldList<StateObjects>& fields);

    void onEnabled() override;
    void onDisabled() override;

private:
    Animator* target() const;
    void show(std::int32_t stateHash);

    std::uint32_t subscription_ = 0;
    Ref<Animator> subscribedTo_;
};

} // namespace Platform
