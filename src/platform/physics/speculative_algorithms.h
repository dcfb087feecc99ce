#pragma once

#include "platform/physics/bullet_headers.h"

namespace Platform {

// Replaces Bullet's box-box and sphere-sphere contact generation, which only report shapes that
// already overlap, with versions that also report points up to the contact breaking threshold apart.
// At our scale two cars close by half a car per step: found only once overlapping they would be caught
// deep inside each other, with a normal along whichever axis overlaps least.
// warmStartReach: how close a point must stay to last step's to carry on its impulses. Process-wide,
// like Bullet's own thresholds.
void useSpeculativeContacts(btCollisionDispatcher& dispatcher, float warmStartReach);

} // namespace Platform
