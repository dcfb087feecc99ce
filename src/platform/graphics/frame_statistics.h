#pragma once

#include <cstdint>

namespace Platform {

// What the last rendered frame cost: counted by the back-end as it submits, timed by the renderer.
struct FrameStatistics {
    std::uint32_t drawCalls = 0;           // every draw the back-end issued, shadow pass included
    std::uint32_t shadowDrawCalls = 0;     // the share of drawCalls spent on the shadow map
    std::uint32_t overlayDrawCalls = 0;    // the share of drawCalls spent on the interface overlay
    std::uint32_t instances = 0;           // mesh parts and sprites drawn in the main pass
    std::uint32_t triangles = 0;           // main pass and overlay
    std::uint32_t staticBatchRebuilds = 0; // this frame: 0, or 1 when static geometry moved or changed
    // CPU time of the calling thread in the render stage, collecting and submitting (driver work
    // included); time spent waiting for the GPU, or for a software rasteriser's threads, is not.
    double submissionMilliseconds = 0.0;
};

} // namespace Platform
