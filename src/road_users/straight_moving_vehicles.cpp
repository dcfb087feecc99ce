#include "road_users/straight_moving_vehicles.h"

#include "foundation/helper.h"
#include "platform/animation/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace Verkado {
namespace {

// The vehicle rests this long at its end before the next cycle puts it back at its start.
constexpr float restAtEnd = 0.01f;

} // namespace

void StraightMovingVehicles::onFirstFrame() {
    if (!Vehicle) {
        Platform::Log::error("StraightMovingVehicles " + object().path() +
                             ": Vehicle is not set; nothing moves");
        return;
    }
    Cycle();
}

void StraightMovingVehicles::Cycle() {
    if (m_bIsControlled) {
        return;
    }
    const float delay = RandomSpawnDelay();
    StartMoving(delay);
    GameHelper::Helper::Instance()->WaitAndDo(
        delay + CompleteInSeconds + restAtEnd, [this] { Cycle(); }, this);
}

void StraightMovingVehicles::StartMoving(float delay) {
    Platform::SceneObject* vehicle = Vehicle.get();
    if (vehicle == nullptr) {
        return;
    }
    IsBusy = true;
    // The run before may be finishing in this very frame: it must neither put the vehicle back at its
    // end nor end this run's busy state.
    Platform::Tween::cancel(m_run);
    const std::uint32_t run = ++m_nRuns;
    const Platform::SceneObject* parent = vehicle->parent();
    JumpTo(*vehicle, parent != nullptr ? parent->transform().transformPoint(StartPos) : StartPos);
    m_run = Platform::Tween::localPosition(*vehicle, EndPos, CompleteInSeconds,
                                           {.delay = delay,
                                            .curve = Platform::TweenCurve::Linear,
                                            .followTimeScale = true,
                                            .onComplete = [this, run] {
                                                if (run == m_nRuns) {
                                                    IsBusy = false;
                                                }
                                            }});
    if (!OnStartMoving.empty()) {
        OnStartMoving.emit();
    }
}

void StraightMovingVehicles::GotHit() {
    if (!OnHit.empty()) {
        OnHit.emit();
    }
}

} // namespace Verkado
