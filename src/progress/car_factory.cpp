/*
 * Tracks the equipped skin of a level scene and resolves ids to catalogue entries. The id is
 * copied from GameProgress at creation; SetCurrentCarID then updates the copy, the store and the
 * CarSet listeners, in that order.
 */
#include "progress/car_factory.h"

#include "progress/game_progress.h"
#include "progress/scene_loader.h"

namespace Verkado {

void CarFactory::onCreated() {
    m_nCurrentCarID = SavedData::GameProgress::s_currentCarID;
}

void CarFactory::SetCurrentCarID(int nID) {
    if (nID == m_nCurrentCarID) {
        return;
    }
    // Set before the emit, because GetCurrentCar looks up this member. Listeners run after the
    // store has taken the new id.
    m_nCurrentCarID = nID;
    SavedData::GameProgress::SetCurrentCarID(nID);
    CarSet.emit(GetCurrentCar());
}

const CarOption* CarFactory::GetCurrentCar() const {
    return GetCarWithID(m_nCurrentCarID);
}

const CarOption* CarFactory::GetCarWithID(int nID) const {
    for (const auto& category : m_carCategories) {
        // An unset category reference is skipped, so it does not hide the categories after it.
        if (!category) {
            continue;
        }
        if (const CarOption* option = category->GetCarWithID(nID)) {
            return option;
        }
    }
    return nullptr;
}

void CarFactory::OnKeyCollected() {
    if (m_roadKeyCollected) {
        return;
    }
    // The flag guards one component's lifetime; the store itself accepts the same level again.
    SavedData::GameProgress::IncrementKeysEarned(1, SceneLoader::CurrentLevelIndex());
    m_roadKeyCollected = true;
}

} // namespace Verkado
