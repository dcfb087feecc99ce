#include "simulation/level_end_gates.h"

#include "services/game_parameters.h"

namespace Verkado {
namespace {

// The truncating remainder, as the tunables were designed with: n below the base can still match.
bool IsMultiple(int value, int divisor) {
    return divisor != 0 && value % divisor == 0;
}

} // namespace

LevelEndGates LevelEndGates::For(int n, const Backend::GameParameters& parameters) {
    LevelEndGates gates;
    gates.shouldRate = (n < parameters.m_firstRateInterval && n == parameters.m_nRateStartsAtLevel) ||
                       (n > parameters.m_firstRateInterval && IsMultiple(n, parameters.m_secondRateInterval));
    gates.claim3 = IsMultiple(n, parameters.m_claim3Interval);
    gates.rewardLevel = n == parameters.m_nFirstReward ||
                        IsMultiple(n - parameters.m_nFirstReward, parameters.m_nRewardInterval);
    return gates;
}

} // namespace Verkado
