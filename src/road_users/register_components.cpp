/*
 * Ties the road users' component types and their authored members to string names. Each
 * describeFields lists one type's fields, and registerRoadUserComponents enters the types in the
 * registry. The strings stand apart from the C++ names, so a member can be renamed without
 * touching them, while changing a string changes the authored name.
 */
#include "road_users/register_components.h"

#include "foundation/helper_range.h"
#include "platform/animation/animator.h"
#include "platform/animation/spline.h"
#include "platform/audio/audio_clip_field.h"
#include "platform/content/field_registry.h"
#include "road_users/airplane.h"
#include "road_users/mover_sounds.h"
#include "road_users/pedestrian.h"
#include "road_users/pedestrian_path.h"
#include "road_users/straight_moving_vehicles.h"
#include "road_users/train_system.h"
#include "road_users/tram.h"

namespace Verkado {

// The spline, the units per percent and the probe centre are left out: the path works them out
// itself at start-up from its object's components.
void PedestrianPath::describeFields(Platform::FieldList<PedestrianPath>& fields) {
    fields.field("SpawnDelay", &PedestrianPath::SpawnDelay)
        .field("SpawnDelayBetweenIndividuals", &PedestrianPath::SpawnDelayBetweenIndividuals)
        .field("SpawnBunch", &PedestrianPath::SpawnBunch)
        .field("SpawnDistance", &PedestrianPath::SpawnDistance)
        .field("StopPositions", &PedestrianPath::StopPositions)
        .field("m_mode", &PedestrianPath::m_mode);
}

// The start percentage and the despawn callback differ for each walk, so they arrive through
// OnCreate instead.
void Pedestrian::describeFields(Platform::FieldList<Pedestrian>& fields) {
    fields.field("m_status", &Pedestrian::m_status);
}

// IsControlled set to true stops the train from scheduling its own runs; it then waits for
// StartMoving calls. Speed is static and shared by all trains, so it is no per-train field.
void TrainSystem::describeFields(Platform::FieldList<TrainSystem>& fields) {
    fields.field("Train", &TrainSystem::Train)
        .field("StartPoint", &TrainSystem::StartPoint)
        .field("EndPoint", &TrainSystem::EndPoint)
        .field("m_trainLights", &TrainSystem::m_trainLights)
        .field("RandomTime", &TrainSystem::RandomTime)
        .field("IsControlled", &TrainSystem::m_bIsControlled);
}

void Tram::describeFields(Platform::FieldList<Tram>& fields) {
    fields.field("paths", &Tram::paths)
        .field("TramSpawnDelay", &Tram::TramSpawnDelay)
        .field("m_trainLights", &Tram::m_trainLights)
        .field("speed", &Tram::speed)
        .field("DistanceBetweenTramParts", &Tram::DistanceBetweenTramParts)
        .field("IsControlled", &Tram::m_bIsControlled);
}

// The spline is an authored reference here, whereas PedestrianPath fetches the one on its own
// object.
void Airplane::describeFields(Platform::FieldList<Airplane>& fields) {
    fields.field("Plane", &Airplane::Plane)
        .field("StartPoint", &Airplane::StartPoint)
        .field("EndPoint", &Airplane::EndPoint)
        .field("RandomTime", &Airplane::RandomTime)
        .field("m_mode", &Airplane::m_mode)
        .field("m_spline", &Airplane::m_spline)
        .field("IsControlled", &Airplane::m_bIsControlled);
}

// The end points are plain local positions, not objects as in TrainSystem. Speed follows from
// CompleteInSeconds: 10 units in 5 seconds is 2 units per second.
void StraightMovingVehicles::describeFields(Platform::FieldList<StraightMovingVehicles>& fields) {
    fields.field("Vehicle", &StraightMovingVehicles::Vehicle)
        .field("StartPos", &StraightMovingVehicles::StartPos)
        .field("EndPos", &StraightMovingVehicles::EndPos)
        .field("CompleteInSeconds", &StraightMovingVehicles::CompleteInSeconds)
        .field("TimeDelayRange", &StraightMovingVehicles::TimeDelayRange)
        .field("IsControlled", &StraightMovingVehicles::m_bIsControlled);
}

// The listened-to vehicle and the subscription numbers are run-time state and stay out of the
// list.
void MoverSounds::describeFields(Platform::FieldList<MoverSounds>& fields) {
    fields.field("m_vehicle", &MoverSounds::m_vehicle)
        .field("OnStartMovingClip", &MoverSounds::OnStartMovingClip)
        .field("OnHitClip", &MoverSounds::OnHitClip);
}

void registerRoadUserComponents(Platform::ComponentRegistry& registry) {
    registry.addComponent<PedestrianPath>("PedestrianPath");
    registry.addComponent<Pedestrian>("Pedestrian");
    registry.addComponent<TrainSystem>("TrainSystem");
    registry.addComponent<Tram>("Tram");
    registry.addComponent<Airplane>("Airplane");
    registry.addComponent<StraightMovingVehicles>("StraightMovingVehicles");
    registry.addComponent<MoverSounds>("MoverSounds");
}

} // namespace Verkado
