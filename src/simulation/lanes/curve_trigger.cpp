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

void CurveTrigger::onTriggerEntered(Platform::Collider& other) {
    Cars* car = vehicleOf(other);
    if (car == nullptr) {
        return;
    }
    Platform::Log::debug("Occupant " + std::to_string(m_occupant.size()) + " " + car->object().name());
    // Cars stand in the curve: the newcomer stops at once behind the last of them. It joins the list
    // at its next step inside.
    if (!m_occupant.empty()) {
        car->SetObstacleInCurve(LastOccupant());
    }
}

void CurveTrigger::onTriggerStayed(Platform::Collider& other) {
    Cars* car = vehicleOf(other);
    if (car == nullptr) {
        return;
    }
    if (!m_occupant.empty() && !car->IsWaiting() && !IsOccupant(*car)) {
        car->SetObstacleInCurve(LastOccupant());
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
        // Usually only the next car waits behind the one leaving; but two cars that entered in the same
        // step were both frozen behind the same occupant, and one left frozen would block the lane for
        // good. ReleaseObstacle acts only on cars frozen behind this one.
        for (auto behind = std::next(listed); behind != m_occupant.end(); ++behind) {
            if (Cars* follower = behind->get()) {
                follower->ReleaseObstacle(car);
            }
        }
        m_occupant.erase(listed);
    }
    Platform::Log::debug("Occupants  " + std::to_string(m_occupant.size()));
}

} // namespace Verkado
