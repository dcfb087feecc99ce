#pragma once

#include "platform/core/component.h"

namespace Verkado {

// The base of the vehicles that run through a level on their own schedule (trains, trams, airplanes,
// straight movers) and that cars must not touch. A car that crashes into one tells it through GotHit;
// each kind of vehicle answers with a sound or an event of its own.
class ExtraVehicle : public Platform::Component {
public:
    virtual void GotHit() {}
};

} // namespace Verkado
