#pragma once

#include "platform/physics/bullet_headers.h"

namespace Platform {

// Replaces Bullet's box-box and sphere-sphere contact generation, which only report shapes that
// already overlap, with versions that also report points up to the contact breaking threshold apart.
// At our scale two cars close by half a car per step: found only once overlapping they would be caught
// deep inside each other, with a normal along whichever axis overlaps least.
// A pair of shapes neither of which can turn (static, or rotation frozen on every axis and not
// spinning) gets one point, in the middle of the others and as deep as the deepest: every point would
// give the solver the same row, so one does what they all would, for a quarter of the work (a car on
// its road). A pair whose shapes have not moved since the last step keeps its points as they are.
// warmStartReach: how close a point must stay to last step's to carry on its impulses. Process-wide,
// like Bullet's own thresholds.
void useReachingContacts(btCollisionDispatcher& dispatcher, float warmStartReach);
// The memory the largest of these algorithms takes: the blocks of Bullet's pool of collision
// algorithms must be at least this large.
int reachingAlgorithmSize();

} // namespace Platform
