#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/core/clock_source.h"
#include "platform/runtime/runtime.h"

namespace App {

// The game's runtime as verkado, verkado-sim, the level check and the benches run it: replayable on
// the clock given, so that any later run with the same seed and input repeats it. The game adds its
// renderer and sound device.
Platform::RuntimeOptions replayableGameRuntime(const Platform::ClockSource& clock, std::uint32_t seed,
                                               std::filesystem::path contentFolder,
                                               std::filesystem::path dataFolder);

// The progress store lives as long as the process. A run of the game forgets what an earlier run in
// the same process read, so that it reads the progress of its own data folder as a started game does.
void forgetReadProgress();

// The image folders a renderer of the game draws from: the content folder's and the built interface
// sprites.
Platform::RendererConfig gameRendering(const std::filesystem::path& contentFolder);

} // namespace App
