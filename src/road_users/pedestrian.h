#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "foundation/quick_reference.h"
#include "platform/animation/spline.h"
#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Platform {
template <class T> class FieldList;
class Animator;
} // namespace Platform

namespace Verkado {

class PedestrianPath;

// One walking pedestrian, taken from the pool by the level controller for a PedestrianPath and given
// back when it leaves the crossing's end volume. Each time it is shown it spins and shakes in place
// for 0.7 s, then walks the path with a slight bob, telling the crossing it passes (through its
// "CrossWalkLeave" volume) when it steps on and off, and its path when it reaches the far side
// ("CrossWalkEnd").
class Pedestrian : public Platform::Component {
public:
    enum class ePedestrianStatus : std::int32_t {
        SpawnAnim = 0,
        IdleWaiting = 1,
        Moving = 2,
        Despawning = 3
    };
    using Action = std::function<void()>;

    static constexpr float c_fSpeed = 0.225f;
    static constexpr float c_fSplinePrecision = 0.15f;
    static constexpr float c_fWaypointPrecision = 0.15f;
    static constexpr float AppearSeconds = 0.7f;

    Platform::Ref<Platform::Animator> m_status; // the status marker on a child; authored on the template
    Platform::Ref<PedestrianPath> m_currentPath;

    static void describeFields(Platform::FieldList<Pedestrian>& fields);

    // Right after the level controller took it from the pool for its path.
    void OnCreate(float fPrec, Action onDespawn);
    ePedestrianStatus Status() const { return m_eStatus; }
    float SplinePercent() const { return m_splinePercent; }

    void onCreated() override;
    void onEnabled() override;
    void onPhysicsStep() override;
    void onLateFrame() override;
    void onTriggerEntered(Platform::Collider& other) override;
    void onTriggerLeft(Platform::Collider& other) override;

private:
    void StartWalking();
    void UpdateDirection();
    void ShowStatusMarker(bool show);

    std::optional<GameHelper::QuickReference> m_qr;
    glm::vec3 m_direction{0.0f};
    float m_splinePercent = 1.0f;
    Platform::SplineCursor waypoint_; // the route's point at m_splinePercent
    float m_fTime = 0.0f;
    float m_fYPos = 0.0f;
    float m_fFrequency = 50.0f;
    ePedestrianStatus m_eStatus = ePedestrianStatus::Moving;
    Action m_onDespawn;
};

} // namespace Verkado
