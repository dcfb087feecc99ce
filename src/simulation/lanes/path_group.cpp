#include "simulation/lanes/path_group.h"

#include "foundation/helper.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "simulation/lanes/level_activity.h"
#include "simulation/lanes/path.h"

namespace Verkado {
namespace {

// While a tree activates, a parent's creation runs before its children are marked active: what counts
// is whether every object from the lane up to the group is switched on.
bool switchedOnUpTo(const Platform::SceneObject& object, const Platform::SceneObject& top) {
    for (const Platform::SceneObject* o = &object; o != &top; o = o->parent()) {
        if (!o->activeSelf()) {
            return false;
        }
    }
    return true;
}

} // namespace

void PathGroup::onCreated() {
    childs.clear();
    for (Path* lane : object().getComponentsInChildren<Path>(true)) {
        if (!switchedOnUpTo(lane->object(), object())) {
            continue;
        }
        childs.emplace_back(lane);
        // The lane's own first frame, which comes later, then starts no spawning of its own.
        lane->SetIsControlled(true);
    }
}

void PathGroup::onFirstFrame() {
    if (childs.empty()) {
        Platform::Log::error("Lane group " + object().path() + " has no lanes: it spawns nothing");
        return;
    }
    ScheduleLane(0, 0.0f);
}

int PathGroup::RandomPath() const {
    return Platform::Engine::current().random().range(0, LaneCount());
}

float PathGroup::RandomTime() const {
    return Platform::Engine::current().random().range(SpawnDelay.Minimum, SpawnDelay.Maximum);
}

void PathGroup::ScheduleLane(int index, float wait) {
    GameHelper::Helper::Instance()->WaitAndDo(
        wait, [this, index, wait] { SpawnStep(index, wait); }, this);
}

void PathGroup::SpawnStep(int index, float wait) {
    // An inactive level (a revive window, the end screens) holds the group back; it must not end the
    // group's spawning, or a revived level would never see these lanes again.
    if (!LevelIsActive()) {
        ScheduleLane(index, wait);
        return;
    }
    Path* lane = childs[static_cast<std::size_t>(index)].get();
    if (lane != nullptr && !lane->IsFull()) {
        lane->CreateCar(0.0f);
        ScheduleLane(RandomPath(), RandomTime());
        _pathTestCount = 0;
    } else if (_pathTestCount < LaneCount()) {
        ++_pathTestCount;
        ScheduleLane(GameHelper::Helper::CycleNumber(index + 1, 0, LaneCount() - 1), 0.0f);
    } else {
        // Every lane is blocked: wait a while before trying again.
        ScheduleLane(RandomPath(), RandomTime());
        _pathTestCount = 0;
    }
}

} // namespace Verkado
