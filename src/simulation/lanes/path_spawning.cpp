#include <algorithm>
#include <string>

#include "platform/animation/spline.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "simulation/cars/cars.h"
#include "simulation/game_manager.h"
#include "simulation/lanes/level_activity.h"
#include "simulation/lanes/path.h"

namespace Verkado {
namespace {

// After the last car left the spawn area, the lane waits this long before its next delay.
constexpr double clearanceSeconds = 0.1;

} // namespace

void Path::SetIsControlled(bool value) {
    if (!value) {
        InitSelfSpawn();
    }
    _isControlled = value;
}

void Path::InitSelfSpawn() {
    startRoutine(SpawnRoutine(0.0f));
}

float Path::RandomTime() const {
    return Platform::Engine::current().random().range(SpawnDelay.Minimum, SpawnDelay.Maximum);
}

// Real time: spawning goes on while the game is paused. It never ends by itself; it ends with the lane.
Platform::Routine Path::SpawnRoutine(float time) {
    while (true) {
        co_await Platform::WaitForRealSeconds(time);
        if (!LevelIsActive() && !_isControlled) {
            continue; // the same delay again
        }
        if (!IsFull() && (!m_bIsCountCarsEnabled || m_nCarsSpawned < m_nMaxCarsSpawned)) {
            if (Cars* car = CreateCar(0.0f)) {
                Platform::Log::debug("Cars spawned " + std::to_string(m_nCarsSpawned) + "/" +
                                     std::to_string(m_nMaxCarsSpawned));
                m_bIsFree = false;
                m_carInSpawnArea = Platform::Ref<Cars>(car);
            }
        }
        // Also when nothing was spawned: a car of this lane may still stand in the spawn area.
        co_await Platform::WaitUntil([this] { return m_bIsFree; });
        co_await Platform::WaitForRealSeconds(clearanceSeconds);
        time = RandomTime();
    }
}

Cars* Path::CreateCar(float fProc) {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        Platform::Log::error("Lane " + object().path() + " cannot spawn: the scene has no GameManager");
        return nullptr;
    }
    glm::vec3 position = transform().position();
    if (Mode == FollowMode::Spline && HasGeometry()) {
        position = spline->positionAt(fProc);
    }
    Cars* car = manager->CreateCar(*this, position, fProc * 100.0f);
    if (car != nullptr) {
        ++m_nCarsSpawned;
    }
    return car;
}

void Path::CarDespawned() {
    m_nCarsSpawned = std::max(0, m_nCarsSpawned - 1);
}

void Path::SetIsFree(bool value) {
    m_bIsFree = value;
    if (value) {
        m_carInSpawnArea = Platform::Ref<Cars>();
    }
}

void Path::CarLeftLevel(const Cars& car) {
    if (m_carInSpawnArea.get() == &car) {
        SetIsFree(true);
    }
}

} // namespace Verkado
