/*
 * Passes a component's requests on to its object, the world and the engine's routine scheduler.
 * Routines are registered under the owning object, so stopAllRoutines also ends those started by
 * its other components.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Platform {

Transform& Component::transform() const {
    return object_->transform();
}

void Component::setEnabled(bool enabled) {
    // Setting the same value again returns here, without asking the world for a refresh.
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    object_->world().refreshComponent(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_->activeInHierarchy()) {
        Log::warning("Routine not started: " + object_->path() + " is inactive");
        return {};
    }
    return Engine::current().routines().start(*object_, std::move(routine));
}

void Component::stopRoutine(RoutineHandle routine) {
    Engine::current().routines().stop(routine);
}

void Component::restartRoutine(RoutineHandle routine) {
    // On an inactive object this does nothing and logs nothing, unlike startRoutine, which warns
    // and returns an empty handle.
    if (object_->activeInHierarchy()) {
        Engine::current().routines().restart(routine);
    }
}

void Component::stopAllRoutines() {
    Engine::current().routines().endAllOf(*object_);
}

} // namespace Platform
