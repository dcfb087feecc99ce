#include "simulation/lanes/curve_trigger.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "simulation/cars/cars.h"
#include "simulation/constant.h"

namespace Verkado {
namespace {

Cars* vehicleOf(const Platform::Collider& collider) {
    if (!collider.object().compareTag(Constant::Tags::Vehicle)) {
        return nullptr;
    }
    return collider.object().getComponent<Cars>();
}

} // namespace

bool CurveTrigger::IsOccupant(const Cars& car) const {
    return std::ranges::any_of(
        m_occupant, [&car](const Platform::Ref<Cars>& occupant) { return occupant.get() == &car; });
}

Cars* CurveTrigger::LastOccupant() const {
    return m_occupant.empty() ? nullptr : m_occupant.back().get();
}

void CurveTrigger::FreezeBehindLastOccupant(Cars& car) {
    car.SetObstacleInCurve(LastOccupant());
    const bool known = std::ranges::any_of(
        m_frozen, [&car](const Platform::Ref<Cars>& frozen) { return frozen.get() == &car; });
    if (!known) {
        m_frozen.emplace_back(&car);
    }
}

// Cars no longer frozen (released here, or back from the pool since) are forgotten on the way.
void CurveTrigger::ReleaseCarsFrozenBehind(Cars& leaving) {
    std::erase_if(m_frozen, [&leaving](const Platform::Ref<Cars>& frozen) {
        Cars* car = frozen.get();
        return car == nullptr || car->ReleaseObstacle(&leaving) || !car->IsFrozenInCurve();
    });
}

void CurveTrigger::onTriggerEntered(Platform::Collider& other) {
    Cars* car = vehicleOf(other);
    if (car == nullptr) {
        return;
    }
    Platform::Log::debug("Occupant " + std::to_string(m_occupant.size()) + " " + car->object().name());
    // Cars stand in the curve: the newcomer stops at once behind the last of them. It joins the list
    // at its next step inside.
    if (!m_occupant.empty()) {
        FreezeBehindLastOccupant(*car);
    }
}

void CurveTrigger::onTriggerStayed(Platform::Collider& other) {
    Cars* car = vehicleOf(other);
    if (car == nullptr) {
        return;
    }
    if (!m_occupant.empty() && !car->IsWaiting() && !IsOccupant(*car)) {
        FreezeBehindLastOccupant(*car);
        m_occupant.emplace_back(car);
    }
    // Held inside the curve (at a light, behind a car, or by the curve itself): it occupies the curve.
    if (!IsOccupant(*car) && car->IsWaiting()) {
        Platform::Log::debug("Occupant " + std::to_string(m_occupant.size()) + " " + car->object().name());
        m_occupant.emplace_back(car);
    }
}

void CurveTrigger::onTriggerLeft(Platform::Collider& other) {
    Cars* car = vehicleOf(other);
    if (car == nullptr) {
        return;
    }
    const auto listed = std::ranges::find_if(
        m_occupant, [car](const Platform::Ref<Cars>& occupant) { return occupant.get() == car; });
    if (listed != m_occupant.end()) {
        Platform::Log::debug("Occupant released in front " + car->object().name());
        m_occupant.erase(listed);
    }
    // Usually only the next listed car waits behind the one leaving; but cars that entered in the same
    // step, or one not listed yet, were frozen behind it too, and one left frozen would block the lane
    // for good.
    ReleaseCarsFrozenBehind(*car);
    Platform::Log::debug("Occupants  " + std::to_string(m_occupant.size()));
}

} // namespace Verkado
