#pragma once

#include "platform/content/template_ref.h"
#include "platform/core/component.h"

namespace Platform {
template <class T> class FieldList;
}

namespace GameHelper {

// Spawns short-lived pooled effects around its own origin: scene events call SpawnPrefab.
class SimpleDelayedPooling : public Platform::Component {
public:
    Platform::TemplateRef Prefab;
    float DespawnDelay = 1.0f; // seconds of game time before the pool takes the effect back

    // One instance of Prefab from the pool at (6x, 6y, 0), (x, y) a random point inside the unit circle.
    void SpawnPrefab();

    static void describeFields(Platform::FieldList<SimpleDelayedPooling>& fields);
};

} // namespace GameHelper
