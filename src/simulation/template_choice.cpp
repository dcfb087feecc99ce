/*
 * Chooses a spawn table slot with one random draw.
 */
#include "simulation/template_choice.h"

#include "platform/core/random.h"

namespace Verkado {

int ChooseSpawnSlot(std::span<const float> otherProbabilities, Platform::Random& random) {
    const int others = static_cast<int>(otherProbabilities.size());
    // The engine's integer range excludes its top.
    const int a = random.range(1, 100 * others + 101);
    if (a <= 100) {
        return 0;
    }
    // With a = 250, 349 / 100 - 1 gives slot 2 and the fraction is 0.5: probability 0.6 keeps slot
    // 2, 0.4 gives 0.
    const int slot = (a + 99) / 100 - 1;
    const float fraction = static_cast<float>(a % 100) / 100.0f;
    return fraction <= otherProbabilities[static_cast<std::size_t>(slot - 1)] ? slot : 0;
}

} // namespace Verkado
