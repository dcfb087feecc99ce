#pragma once

#include <glm/vec3.hpp>

#include "foundation/singleton.h"
#include "platform/content/template_ref.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

class Cars;

// Places the short-lived pulse effects of the level in the world, and the feedback of a crash.
class EffectsManager : public GameHelper::Singleton<EffectsManager> {
public:
    static constexpr float PulseHeight = 0.13f; // above the given position, so it lies on the road
    static constexpr float PulseSeconds = 1.0f; // of game time, then the pulse goes back to the pool

    Platform::TemplateRef PulseRed;
    Platform::TemplateRef PulseGreen;

    // A green pulse when positive, a red one otherwise, lying flat at the position.
    void CreatePulse(const glm::vec3& position, bool positive);
    // The moment a car crashes: sparks and a puff of smoke where it was struck (when anything is drawn),
    // a jolt of the main camera and the wreck darkened. (The sound director adds the vibration.)
    void CreateCrash(Cars& car, const glm::vec3& contact);
    // A white car home: a pop of green where its road leaves the screen (its home lies just beyond),
    // kept clear of the screen's edges and of the HUD at the top.
    void CreateHomePop(const glm::vec3& position);

    static void describeFields(Platform::FieldList<EffectsManager>& fields);
};

} // namespace Verkado
