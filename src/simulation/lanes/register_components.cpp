/*
 * Ties the road's components to authored content. Each describeFields pairs a content name with
 * the member it fills, and registerLaneComponents enters each class under its type name. The
 * strings are what content refers to, so a member or class can be renamed freely while its string
 * stays the same.
 */
#include "simulation/lanes/register_components.h"

#include "platform/animation/animator.h"
#include "platform/content/field_registry.h"
#include "road_users/pedestrian_path.h"
#include "simulation/lanes/cross_walk.h"
#include "simulation/lanes/cross_walk_leave.h"
#include "simulation/lanes/curve_trigger.h"
#include "simulation/lanes/path.h"
#include "simulation/lanes/path_group.h"
#include "simulation/lights/traffic_light.h"
#include "simulation/lights/traffic_light_lamps.h"

namespace Verkado {

// Only authored values are listed. The spline, the car count and the controlled flag are left out
// because the lane or its group sets them at run time. The speed factor alone carries a range, 0
// to 2.
void Path::describeFields(Platform::FieldList<Path>& fields) {
    fields.field("Mode", &Path::Mode)
        .field("SpawnDelay", &Path::SpawnDelay)
        .field("CountPoint", &Path::CountPoint)
        .field("CheckCrossWalk", &Path::CheckCrossWalk)
        .field("m_nMaxCarsSpawned", &Path::m_nMaxCarsSpawned)
        .field("m_fSpeedFactor", &Path::m_fSpeedFactor, SpeedFactorRange);
}

// The lanes are not authored here: the group collects them from its object tree when it is
// created.
void PathGroup::describeFields(Platform::FieldList<PathGroup>& fields) {
    fields.field("SpawnDelay", &PathGroup::SpawnDelay);
}

void TrafficLight::describeFields(Platform::FieldList<TrafficLight>& fields) {
    fields.field("Light", &TrafficLight::Light).field("StopPosition", &TrafficLight::StopPosition);
}

void TrafficLightLamps::describeFields(Platform::FieldList<TrafficLightLamps>& fields) {
    fields.field("normalLamps", &TrafficLightLamps::normalLamps)
        .field("colorBlindLamps", &TrafficLightLamps::colorBlindLamps)
        .field("pole", &TrafficLightLamps::pole)
        .field("poleOffset", &TrafficLightLamps::poleOffset);
}

void CrossWalk::describeFields(Platform::FieldList<CrossWalk>& fields) {
    fields.field("m_path", &CrossWalk::m_path);
}

void CrossWalkLeave::describeFields(Platform::FieldList<CrossWalkLeave>& fields) {
    fields.field("m_crossWalk", &CrossWalkLeave::m_crossWalk);
}

// CurveTrigger has no authored fields, so it needs only its name here; its lists fill as cars pass
// through.
void registerLaneComponents(Platform::ComponentRegistry& registry) {
    registry.addComponent<Path>("Path");
    registry.addComponent<PathGroup>("PathGroup");
    registry.addComponent<CurveTrigger>("CurveTrigger");
    registry.addComponent<CrossWalk>("CrossWalk");
    registry.addComponent<CrossWalkLeave>("CrossWalkLeave");
    registry.addComponent<TrafficLight>("TrafficLight");
    registry.addComponent<TrafficLightLamps>("TrafficLightLamps");
}

} // namespace Verkado
