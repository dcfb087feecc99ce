/*
 * Lets content set up the sound director: describeFields pairs its clips, volumes and fade time
 * with their content names, and registerSoundComponents enters the type itself.
 */
#include "sound/register_components.h"

#include "foundation/helper_range.h"
#include "platform/audio/audio_clip_field.h"
#include "sound/sound_director.h"

namespace Verkado {

// Each string has to match the name used in content. A clip slot added here also belongs in the
// table of EmptyClipSlots, or an empty one goes unreported. MusicVolume and AmbianceVolume are
// ranges whose Minimum and Maximum the director uses as the ends of its fades, and Status_Crash is
// a list from which one clip is picked per crash.
void SoundManager::describeFields(Platform::FieldList<SoundManager>& fields) {
    fields.field("Music", &SoundManager::Music)
        .field("MusicVolume", &SoundManager::MusicVolume)
        .field("AmbianceMusic", &SoundManager::AmbianceMusic)
        .field("AmbianceVolume", &SoundManager::AmbianceVolume)
        .field("AmbianceFadeDuration", &SoundManager::AmbianceFadeDuration)
        .field("Status_Complete", &SoundManager::Status_Complete)
        .field("Status_Crash", &SoundManager::Status_Crash)
        .field("TrafficLight_Green", &SoundManager::TrafficLight_Green)
        .field("TrafficLight_Red", &SoundManager::TrafficLight_Red)
        .field("Car_White_Enter", &SoundManager::Car_White_Enter)
        .field("Car_Black_Enter", &SoundManager::Car_Black_Enter)
        .field("Car_White_Move", &SoundManager::Car_White_Move)
        .field("Vehicle_Train", &SoundManager::Vehicle_Train)
        .field("Vehicle_Train_Hit", &SoundManager::Vehicle_Train_Hit)
        .field("Vehicle_Long_Train", &SoundManager::Vehicle_Long_Train)
        .field("Vehicle_Tram", &SoundManager::Vehicle_Tram)
        .field("Vehicle_Tram_Hit", &SoundManager::Vehicle_Tram_Hit)
        .field("Vehicle_Plane", &SoundManager::Vehicle_Plane)
        .field("Vehicle_Plane_Hit", &SoundManager::Vehicle_Plane_Hit)
        .field("UIForward", &SoundManager::UIForward)
        .field("UIBackward", &SoundManager::UIBackward)
        .field("UIClaim", &SoundManager::UIClaim)
        .field("Success", &SoundManager::Success)
        .field("Failure", &SoundManager::Failure)
        .field("GameComplete", &SoundManager::GameComplete);
}

// SoundManager here is the director of this namespace, not the registry class of the same name in
// GameHelper::Sound.
void registerSoundComponents(Platform::ComponentRegistry& registry) {
    registry.addComponent<SoundManager>("SoundManager");
}

} // namespace Verkado
