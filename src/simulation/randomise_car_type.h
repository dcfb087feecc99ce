#pragma once

#include "platform/core/component.h"

namespace Verkado {

// A marker content may carry on car templates; it holds nothing and does nothing.
class RandomiseCarType : public Platform::Component {};

} // namespace Verkado
