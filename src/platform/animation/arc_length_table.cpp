#include "platform/animation/arc_length_table.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Platform {

ArcLengthTable::ArcLengthTable(const CatmullRomCurve& curve, const glm::mat4& localToWorld) {
    const std::size_t sampleCount = curve.spanCount() * samplesPerSpan;
    if (sampleCount == 0) {
        return;
    }
    parameterStep_ = 1.0f / static_cast<float>(samplesPerSpan);
    distances_.reserve(sampleCount + 1);
    distances_.push_back(0.0f);
    glm::vec3 previous = glm::vec3(localToWorld * glm::vec4(curve.evaluate(0.0f), 1.0f));
    for (std::size_t i = 1; i <= sampleCount; ++i) {
        const float along = static_cast<float>(i) * parameterStep_;
        const glm::vec3 point = glm::vec3(localToWorld * glm::vec4(curve.evaluate(along), 1.0f));
        distances_.push_back(distances_.back() + glm::distance(previous, point));
        previous = point;
    }
}

float ArcLengthTable::parameterAt(float fraction, std::size_t& sample) const {
    if (distances_.size() < 2 || length() <= 0.0f) {
        return 0.0f;
    }
    const float target = std::clamp(fraction, 0.0f, 1.0f) * length();
    // The first sample at or past the target (the last one at most), then the straight share of the
    // interval before it. Every sample before a hint short of the target is short of it too, so
    // walking on from there finds the one the search would.
    const std::size_t last = distances_.size() - 1;
    std::size_t index = sample;
    if (index >= 1 && index <= last && distances_[index - 1] < target) {
        while (index < last && distances_[index] < target) {
            ++index;
        }
    } else {
        index = static_cast<std::size_t>(
            std::lower_bound(distances_.begin() + 1, distances_.end() - 1, target) - distances_.begin());
    }
    sample = index;
    const float from = distances_[index - 1];
    const float interval = distances_[index] - from;
    const float share = interval > 0.0f ? std::clamp((target - from) / interval, 0.0f, 1.0f) : 0.0f;
    return (static_cast<float>(index - 1) + share) * parameterStep_;
}

} // namespace Platform
