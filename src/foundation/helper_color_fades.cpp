/*
 * Fades colours by handing Helper::WaitWhile a check that does the work: each poll advances a
 * ColorFade, writes the resulting colour and asks to go on until the fade is finished. The public
 * methods differ in where the colour is written, what keeps that target reachable and which owner
 * can cancel the fade. The starting colour is read when the fade is requested, not at its first
 * step.
 */
#include <algorithm>

#include <glm/common.hpp>

#include "foundation/helper.h"
#include "platform/core/refs.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/ui/graphic.h"

namespace GameHelper {
namespace {

using Platform::Color;

// A fade's progress: each frame adds the frame's share of the duration to the elapsed fraction.
class ColorFade {
public:
    ColorFade(Color from, Color to, float duration) : from_(from), to_(to), duration_(duration) {}

    // The colour for this frame; the last frame gives exactly `to`.
    Color step(float deltaTime) {
        // A fade without a duration ends at its first step instead of dividing by zero.
        elapsed_ += duration_ > 0.0f ? deltaTime / duration_ : 1.0f;
        // With a duration of 0.5 and frames of 0.125 seconds, the fraction goes 0.25, 0.5, 0.75,
        // 1. The fourth step returns the target colour itself, so no rounding from the mix
        // remains.
        return finished() ? to_ : glm::mix(from_, to_, std::clamp(elapsed_, 0.0f, 1.0f));
    }
    bool finished() const { return elapsed_ >= 1.0f; }

private:
    Color from_;
    Color to_;
    float duration_;
    float elapsed_ = 0.0f;
};

template <class Write>
void startFade(Color from, Color to, float duration, Helper::Action completeCallback,
               const Platform::Component* owner, Write write) {
    Helper::Instance()->WaitWhile(
        [fade = ColorFade(from, to, duration), write]() mutable {
            write(fade.step(Platform::Engine::current().time().deltaTime()));
            return !fade.finished();
        },
        completeCallback ? std::move(completeCallback) : Helper::Action([] {}), owner);
}

// Writes into a component's colour while the component lives.
template <class Target> auto colorOf(Target& target) {
    return [target = Platform::Ref<Target>(&target)](Color color) {
        if (Target* live = target.get()) {
            live->color = color;
        }
    };
}

} // namespace

void Helper::ChangeSpriteColor(Platform::SpriteRenderer& target, Color to, float duration,
                               Action completeCallback) {
    // The target is also the owner, so destroying it stops the polling and drops the callback.
    startFade(target.color, to, duration, std::move(completeCallback), &target, colorOf(target));
}

void Helper::ChangeUIColor(Platform::Graphic& target, Color to, float duration, Action completeCallback) {
    startFade(target.color, to, duration, std::move(completeCallback), &target, colorOf(target));
}

void Helper::ChangeMeshColor(Platform::MeshRenderer& target, Color to, float duration,
                             Action completeCallback) {
    const std::shared_ptr<Platform::Material>& shared = target.sharedMaterial();
    if (!shared) {
        Platform::Log::error("Helper.ChangeMeshColor: " + target.object().path() +
                             " has no material to fade");
        return;
    }
    // The writer below shares ownership of this copy, so it stays valid even if the renderer is
    // given another material during the fade.
    auto own = std::make_shared<Platform::Material>(*shared);
    target.setSharedMaterial(own);
    startFade(own->color, to, duration, std::move(completeCallback), &target,
              [own](Color color) { own->color = color; });
}

void Helper::ChangeMaterialColor(const std::shared_ptr<Platform::Material>& target, Color to, float duration,
                                 Action completeCallback, const Platform::Component* owner) {
    if (!target) {
        Platform::Log::error("Helper.ChangeMaterialColor: no material given");
        return;
    }
    // The captured pointer keeps the material alive for the whole fade. Without an owner, only the
    // end of the fade or of the host stops it.
    startFade(target->color, to, duration, std::move(completeCallback), owner,
              [target](Color color) { target->color = color; });
}

} // namespace GameHelper
