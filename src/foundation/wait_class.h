#pragma once

#include <optional>

#include "foundation/stepped_timer.h"
#include "platform/core/component.h"

namespace Platform {
template <class T> class FieldList;
}

namespace GameHelper {

// Steps its timer every frame until it has fired.
class WaitClass : public Platform::Component {
public:
    class Waiting : public SteppedTimer {
    public:
        using SteppedTimer::SteppedTimer;
    };

    std::optional<Waiting> Wait;

    void ResetTime();
    // The timer's Done; false, with an error, when there is no timer.
    bool Done() const;

    void onFrame() override;

    static void describeFields(Platform::FieldList<WaitClass>& fields);
};

} // namespace GameHelper
