#include "platform/graphics/ribbon_sweep.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/graphics/mesh_builder.h"

namespace Platform {
namespace {

struct Frame {
    glm::vec3 origin;
    glm::vec3 forward;
    glm::vec3 right;
    glm::vec3 up;
    float distance; // along the curve from its start, for texture coordinates
};

Status check(const SweptCurve& curve, const RibbonShape& shape) {
    if (shape.profile.size() < 2) {
        return Error{"profile: needs at least 2 points, has " + std::to_string(shape.profile.size())};
    }
    if (!(shape.startFraction >= 0.0f && shape.endFraction <= 1.0f &&
          shape.startFraction < shape.endFraction)) {
        return Error{"startFraction and endFraction must satisfy 0 <= start < end <= 1"};
    }
    if (!(shape.spacing > 0.0f)) {
        return Error{"spacing must be above 0"};
    }
    if (shape.dashLength < 0.0f || shape.gapLength < 0.0f) {
        return Error{"dashLength and gapLength must not be negative"};
    }
    if (!(curve.length > 0.0f)) {
        return Error{"the spline has no length"};
    }
    return Status::success();
}

// True when every frame strictly between `first` and `last` lies on the straight line joining
// them, turned the same way: the sweep between those two frames is then flat and needs no others.
bool straightBetween(const std::vector<Frame>& frames, std::size_t first, std::size_t last) {
    constexpr float offLine = 1e-4f;     // world units; a car is about 0.1 long
    constexpr float sameTurn = 0.99999f; // cosine of about a quarter of a degree
    const Frame& a = frames[first];
    const Frame& b = frames[last];
    if (glm::dot(a.forward, b.forward) < sameTurn || glm::dot(a.up, b.up) < sameTurn) {
        return false;
    }
    const glm::vec3 chord = b.origin - a.origin;
    const float chordLength = glm::length(chord);
    for (std::size_t i = first + 1; i < last; ++i) {
        const glm::vec3 fromA = frames[i].origin - a.origin;
        const float along = chordLength > 0.0f ? glm::dot(fromA, chord) / chordLength : 0.0f;
        const glm::vec3 across = fromA - (chordLength > 0.0f ? chord / chordLength : chord) * along;
        if (glm::length(across) > offLine || glm::dot(frames[i].forward, a.forward) < sameTurn) {
            return false;
        }
    }
    return true;
}

// Straight stretches of a road keep only their end frames: most of a city's roads are straight,
// and every frame costs a ring of vertices and a band of triangles for each profile segment.
void dropStraightFrames(std::vector<Frame>& frames) {
    if (frames.size() < 3) {
        return;
    }
    std::vector<Frame> kept{frames.front()};
    std::size_t anchor = 0;
    for (std::size_t next = 2; next < frames.size(); ++next) {
        if (!straightBetween(frames, anchor, next)) {
            anchor = next - 1;
            kept.push_back(frames[anchor]);
        }
    }
    kept.push_back(frames.back());
    frames = std::move(kept);
}

// Frames along [from, to] (distances from the curve's start) at most `spacing` apart. The right
// axis stays horizontal, so roads lie flat across and ramps only tilt along.
void framesAlong(const SweptCurve& curve, float from, float to, float spacing, std::vector<Frame>& frames) {
    frames.clear();
    const int segments = std::max(1, static_cast<int>(std::ceil((to - from) / spacing - 1e-4f)));
    const float nudge = std::min(spacing, curve.length) * 0.25f / curve.length;
    glm::vec3 lastForward{0.0f, 0.0f, 1.0f};
    for (int i = 0; i <= segments; ++i) {
        const float distance = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        const float fraction = distance / curve.length;
        const glm::vec3 origin = curve.pointAt(fraction);
        glm::vec3 forward =
            curve.pointAt(std::min(fraction + nudge, 1.0f)) - curve.pointAt(std::max(fraction - nudge, 0.0f));
        forward = glm::length(forward) > 1e-7f ? glm::normalize(forward) : lastForward;
        glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
        right = glm::length(right) > 1e-6f ? glm::normalize(right) : glm::vec3(1.0f, 0.0f, 0.0f);
        frames.push_back({origin, forward, right, glm::cross(forward, right), distance});
        lastForward = forward;
    }
    dropStraightFrames(frames);
}

glm::vec3 placed(const Frame& frame, const glm::vec2& point) {
    return frame.origin + frame.right * point.x + frame.up * point.y;
}

void sweepRun(MeshBuilder& builder, const std::vector<Frame>& frames, const RibbonShape& shape) {
    const std::vector<glm::vec2>& profile = shape.profile;
    float across = 0.0f;
    float total = 0.0f;
    for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
        total += glm::length(profile[p + 1] - profile[p]);
    }
    for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
        const glm::vec2 a = profile[p];
        const glm::vec2 b = profile[p + 1];
        const float span = glm::length(b - a);
        if (span <= 0.0f) {
            continue;
        }
        // The strip faces to the left of its walk from a to b: up for a road listed left to right.
        const glm::vec2 facing = glm::vec2(-(b.y - a.y), b.x - a.x) / span;
        const float u0 = total > 0.0f ? across / total : 0.0f;
        across += span;
        const float u1 = total > 0.0f ? across / total : 1.0f;
        std::uint32_t previousA = 0;
        std::uint32_t previousB = 0;
        for (std::size_t f = 0; f < frames.size(); ++f) {
            const Frame& frame = frames[f];
            const glm::vec3 normal = frame.right * facing.x + frame.up * facing.y;
            const float v = frame.distance * shape.uvScale;
            const std::uint32_t va = builder.addVertex({placed(frame, a), normal, {u0, v}});
            const std::uint32_t vb = builder.addVertex({placed(frame, b), normal, {u1, v}});
            if (f > 0) {
                builder.addFacingTriangle(previousA, previousB, vb);
                builder.addFacingTriangle(previousA, vb, va);
            }
            previousA = va;
            previousB = vb;
        }
    }
    if (!shape.capEnds) {
        return;
    }
    // A closed section repeats its first point at the end; the fan needs each corner once.
    std::size_t corners = profile.size();
    if (corners > 2 && profile.front() == profile.back()) {
        --corners;
    }
    glm::vec2 centre{0.0f};
    for (std::size_t p = 0; p < corners; ++p) {
        centre += profile[p];
    }
    centre /= static_cast<float>(corners);
    for (const auto& [frame, outward] : {std::pair{frames.front(), -1.0f}, std::pair{frames.back(), 1.0f}}) {
        const glm::vec3 normal = frame.forward * outward;
        const std::uint32_t middle = builder.addVertex({placed(frame, centre), normal, {0.5f, 0.5f}});
        std::uint32_t previous = builder.addVertex({placed(frame, profile[0]), normal, {0.0f, 0.0f}});
        for (std::size_t p = 1; p <= corners; ++p) {
            const std::uint32_t next =
                builder.addVertex({placed(frame, profile[p % corners]), normal, {0.0f, 0.0f}});
            builder.addFacingTriangle(middle, previous, next);
            previous = next;
        }
    }
}

} // namespace

Result<MeshData> sweepRibbon(const SweptCurve& curve, const RibbonShape& shape,
                             const glm::mat4& worldToLocal) {
    if (Status status = check(curve, shape); !status.ok()) {
        return status.error();
    }
    MeshData world;
    MeshBuilder builder(world);
    std::vector<Frame> frames;
    const float from = shape.startFraction * curve.length;
    const float to = shape.endFraction * curve.length;
    // Dashes without gaps are one continuous sweep.
    if (shape.dashLength > 0.0f && shape.gapLength > 0.0f) {
        for (float start = from; start < to - 1e-6f; start += shape.dashLength + shape.gapLength) {
            framesAlong(curve, start, std::min(start + shape.dashLength, to), shape.spacing, frames);
            sweepRun(builder, frames, shape);
        }
    } else {
        framesAlong(curve, from, to, shape.spacing, frames);
        sweepRun(builder, frames, shape);
    }
    builder.finish();
    MeshData local;
    MeshBuilder placer(local);
    placer.append(world, worldToLocal, whiteColor);
    placer.finish();
    return local;
}

} // namespace Platform
