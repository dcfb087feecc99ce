/*
 * Builds the goal text from the current CarNeeded on each call.
 */
#include "simulation/level_data.h"

namespace Verkado {

std::string LevelData::Goal() const {
    return "Safely guide " + std::to_string(CarNeeded) + " cars to their destination.";
}

} // namespace Verkado
