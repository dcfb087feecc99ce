#include "platform/graphics/ribbon_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vector_relational.hpp>

#include "platform/content/content_limits.h"
#include "platform/content/number_range.h"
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

// Straight stretches of a road keep only their end frames: most of a city's roads are straight,
// and every frame costs a ring of vertices and a band of triangles for each profile segment.
//
// A stretch from an anchor frame to a later one is straight when both face the same way and every
// frame between them faces that way too and lies on the chord joining them. Seen from the anchor,
// each frame between bounds the chord's slope (sideways and up per unit forward) to an interval, so
// the frames between need no second look: a stretch grows frame by frame while the next frame's
// slope stays inside every interval so far, one pass over the frames.
class StraightRun {
public:
    explicit StraightRun(const Frame& anchor) : anchor_(anchor) {}

    // Whether `end` could close the run: facing as the anchor does, its slope within every bound.
    bool reaches(const Frame& end) const {
        const Offset offset = offsetOf(end);
        if (!facesAsAnchor(end) || glm::dot(anchor_.up, end.up) < sameTurn || !(offset.forward > 0.0f)) {
            return false;
        }
        const glm::vec2 slope = offset.across / offset.forward;
        return glm::all(glm::greaterThanEqual(slope, lowest_)) &&
               glm::all(glm::lessThanEqual(slope, highest_));
    }

    // Takes `frame` in as one the run passes through: later ends must keep it on their chord.
    void passThrough(const Frame& frame) {
        const Offset offset = offsetOf(frame);
        if (!facesAsAnchor(frame) || !(offset.forward > 0.0f)) {
            broken_ = true;
            return;
        }
        lowest_ = glm::max(lowest_, (offset.across - offLine) / offset.forward);
        highest_ = glm::min(highest_, (offset.across + offLine) / offset.forward);
    }

private:
    static constexpr float offLine = 1e-4f;     // world units; a car is about 0.1 long
    static constexpr float sameTurn = 0.99999f; // cosine of about a quarter of a degree

    // Where a frame lies seen from the anchor: ahead along its forward axis, and across it (right, up).
    struct Offset {
        float forward;
        glm::vec2 across;
    };
    Offset offsetOf(const Frame& frame) const {
        const glm::vec3 fromAnchor = frame.origin - anchor_.origin;
        return {glm::dot(fromAnchor, anchor_.forward),
                {glm::dot(fromAnchor, anchor_.right), glm::dot(fromAnchor, anchor_.up)}};
    }
    bool facesAsAnchor(const Frame& frame) const {
        return !broken_ && glm::dot(anchor_.forward, frame.forward) >= sameTurn;
    }

    Frame anchor_;
    glm::vec2 lowest_{-std::numeric_limits<float>::infinity()};
    glm::vec2 highest_{std::numeric_limits<float>::infinity()};
    bool broken_ = false;
};

void dropStraightFrames(std::vector<Frame>& frames) {
    if (frames.size() < 3) {
        return;
    }
    std::vector<Frame> kept{frames.front()};
    StraightRun run(frames.front());
    std::size_t anchor = 0;
    for (std::size_t next = 1; next < frames.size(); ++next) {
        // Neighbours always make a run; past them, the frame before ends this run and starts the next.
        if (next > anchor + 1 && !run.reaches(frames[next])) {
            anchor = next - 1;
            kept.push_back(frames[anchor]);
            run = StraightRun(frames[anchor]);
        }
        run.passThrough(frames[next]);
    }
    kept.push_back(frames.back());
    frames = std::move(kept);
}

// One continuous stretch of the sweep (the whole of it, or one dash): from and to are distances from
// the curve's start, split into segments at most the spacing long.
struct Run {
    float from;
    float to;
    int segments;
};

// The runs of the sweep, or why there are none: the fields may ask for more frames than one sweep
// may have (a tiny spacing or dash along a long curve), and those are refused before any is made.
Result<std::vector<Run>> planRuns(const SweptCurve& curve, const RibbonShape& shape) {
    constexpr std::size_t mostFrames = ContentLimits::ribbonFrames;
    const float from = shape.startFraction * curve.length;
    const float to = shape.endFraction * curve.length;
    // Dashes without gaps are one continuous sweep.
    const bool dashed = shape.dashLength > 0.0f && shape.gapLength > 0.0f;
    std::vector<Run> runs;
    std::size_t frames = 0;
    // Adds a run of segments + 1 frames, unless that takes the sweep past its frames.
    const auto add = [&](float start, float end) {
        const float segments = std::max(1.0f, std::ceil((end - start) / shape.spacing - 1e-4f));
        if (!(segments < static_cast<float>(mostFrames - frames))) {
            return false;
        }
        runs.push_back({start, end, static_cast<int>(segments)});
        frames += static_cast<std::size_t>(segments) + 1;
        return true;
    };
    bool fits = true;
    if (dashed) {
        // Each dash takes two frames at least, so this ends once they run out, even where adding
        // the period no longer moves the start.
        for (float start = from; fits && start < to - 1e-6f; start += shape.dashLength + shape.gapLength) {
            fits = add(start, std::min(start + shape.dashLength, to));
        }
    } else {
        fits = add(from, to);
    }
    if (!fits) {
        const std::string fields = "spacing " + formatNumber(shape.spacing) +
                                   (dashed ? ", dashLength " + formatNumber(shape.dashLength) +
                                                 " and gapLength " + formatNumber(shape.gapLength) + " make"
                                           : std::string(" makes"));
        return Error{fields + " more than " + std::to_string(mostFrames) + " frames along the spline's " +
                     formatNumber(to - from) + " units"};
    }
    return runs;
}

// The frames of one run. The right axis stays horizontal, so roads lie flat across and ramps only
// tilt along.
void framesAlong(const SweptCurve& curve, const Run& run, float spacing, std::vector<Frame>& frames) {
    frames.clear();
    const float nudge = std::min(spacing, curve.length) * 0.25f / curve.length;
    glm::vec3 lastForward{0.0f, 0.0f, 1.0f};
    for (int i = 0; i <= run.segments; ++i) {
        const float distance =
            run.from + (run.to - run.from) * static_cast<float>(i) / static_cast<float>(run.segments);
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

Status checkRibbon(const SweptCurve& curve, const RibbonShape& shape) {
    if (Status status = check(curve, shape); !status.ok()) {
        return status;
    }
    if (auto runs = planRuns(curve, shape); !runs) {
        return runs.error();
    }
    return Status::success();
}

Result<MeshData> sweepRibbon(const SweptCurve& curve, const RibbonShape& shape,
                             const glm::mat4& worldToLocal) {
    if (Status status = check(curve, shape); !status.ok()) {
        return status.error();
    }
    auto runs = planRuns(curve, shape);
    if (!runs) {
        return runs.error();
    }
    MeshData world;
    MeshBuilder builder(world);
    std::vector<Frame> frames;
    for (const Run& run : runs.value()) {
        framesAlong(curve, run, shape.spacing, frames);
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
