#pragma once

#include <span>

namespace Platform {
class Random;
}

namespace Verkado {

// Picks the slot of a spawn table: 0 is the main template, k (1..n) the k-th other one, whose
// probability is given at index k - 1.
//
// Every slot, the main one included, is drawn with chance 1 / (n + 1): a is drawn from 1 to
// 100 n + 100, both included, and a > 100 names slot ceil(a / 100) - 1. A drawn other slot keeps
// its template when (a mod 100) / 100 is at most its probability, and falls back to the main one
// otherwise; a = 100 (k + 1) gives 0 and always keeps it.
int ChooseSpawnSlot(std::span<const float> otherProbabilities, Platform::Random& random);

} // namespace Verkado
