/*
 * Ties the HUD and effects classes to registered names: describeFields pairs a name with each
 * listed member, and registerHudComponents enters both classes in the registry it is given.
 */
#include "simulation/hud/register_components.h"

#include "platform/animation/animator.h"
#include "platform/content/field_registry.h"
#include "platform/ui/text.h"
#include "simulation/hud/effects_manager.h"
#include "simulation/hud/in_game_ui_manager.h"

namespace Verkado {

// The names are plain strings, separate from the members they stand beside. Renaming a member in
// C++ leaves its registered name as it was, so the two can be changed independently.
void InGameUIManager::describeFields(Platform::FieldList<InGameUIManager>& fields) {
    fields.field("CityName", &InGameUIManager::CityName)
        .field("m_levelName", &InGameUIManager::m_levelName)
        .field("ProgressBar", &InGameUIManager::ProgressBar)
        .field("ScoreCount", &InGameUIManager::ScoreCount)
        .field("MainUIParent", &InGameUIManager::MainUIParent)
        .field("ProgressOutline", &InGameUIManager::ProgressOutline);
}

void EffectsManager::describeFields(Platform::FieldList<EffectsManager>& fields) {
    fields.field("PulseRed", &EffectsManager::PulseRed).field("PulseGreen", &EffectsManager::PulseGreen);
}

void registerHudComponents(Platform::ComponentRegistry& registry) {
    registry.addComponent<InGameUIManager>("InGameUIManager");
    registry.addComponent<EffectsManager>("EffectsManager");
}

} // namespace Verkado
