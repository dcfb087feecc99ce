#pragma once

#include <vector>

#include "foundation/helper_range.h"
#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

class Path;

// Takes over the spawning of the lanes on its object and below: it spawns on one lane at a time,
// chosen at random, trying the next lanes when the chosen one is full. Group spawning runs in game
// time, so it pauses with the game; while the level is inactive (a revive window, say) the pending
// step waits and tries again. Lane car limits and IsFree do not hold a group back.
class PathGroup : public Platform::Component {
public:
    static void describeFields(Platform::FieldList<PathGroup>& fields);

    // A lane index drawn uniformly from the group's lanes.
    int RandomPath() const;
    // Seconds until the next group spawn, drawn from SpawnDelay.
    float RandomTime() const;

    const std::vector<Platform::Ref<Path>>& Lanes() const { return childs; }

    void onCreated() override;
    void onFirstFrame() override;

private:
    // Runs the group's step for lane `index` after `wait` seconds of game time.
    void ScheduleLane(int index, float wait);
    void SpawnStep(int index, float wait);
    int LaneCount() const { return static_cast<int>(childs.size()); }

    std::vector<Platform::Ref<Path>> childs;
    GameHelper::Helper::Range SpawnDelay{1.0f, 2.0f}; // authored
    int _pathTestCount = 0;                           // lanes tried in a row while blocked
};

} // namespace Verkado
