#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>

#include "foundation/live_instance.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/graphics/color.h"

namespace Platform {
class Graphic;
class MeshRenderer;
class SpriteRenderer;
struct Material;
} // namespace Platform

namespace GameHelper {

// Deferred actions, colour fades and small maths shared by the whole game.
//
// The deferred actions run as routines on a host object, "Tumbrelo", made in the active scene on first
// use. The host and everything pending on it end with that scene: an action pending at a scene load
// never runs, and the next use makes a fresh host.
class Helper : public Platform::Component {
public:
    using Action = std::function<void()>;
    using Check = std::function<bool()>;

    struct Range; // foundation/helper_range.h
    enum class Side { Left = -1, Center = 0, Right = 1 };
    static constexpr float minColorCorrectionCheck = 0.05f;

    // The host's helper, made on first use and again after the host's scene has gone.
    static Helper* Instance();

    // Each starts one routine on the host and returns at once; no action runs inside the call, except
    // WaitWhileUpdate's first. When an owner is given (usually the calling component), its destruction
    // cancels the action: the check is polled no more and the action never runs.

    // After time seconds of game time, which stands still while the time scale is 0.
    void WaitAndDo(float time, Action todo, const Platform::Component* owner = nullptr);
    // After time seconds of real time.
    void WaitAndDoRealtime(float time, Action todo, const Platform::Component* owner = nullptr);
    // In the first frame whose poll of check gives false.
    void WaitWhile(Check check, Action todo, const Platform::Component* owner = nullptr);
    // In the first frame whose poll of check gives true.
    void WaitUntil(Check check, Action todo, const Platform::Component* owner = nullptr);
    // While check holds: once inside the call, then once at the end of every frame; check is tested
    // before each run.
    void WaitWhileUpdate(Check check, Action todo, const Platform::Component* owner = nullptr);
    // Calls todo once per frame until it returns false.
    void DoWhile(Check todo, const Platform::Component* owner = nullptr);

    // Fades to `to` over duration seconds of game time, one step per frame; the last step writes exactly
    // `to` and runs completeCallback in the same frame. A fade ends silently with its target.
    static void ChangeSpriteColor(Platform::SpriteRenderer& target, Platform::Color to, float duration,
                                  Action completeCallback = {});
    // Fades a copy of the renderer's material, made at the start, so that renderers sharing it keep theirs.
    static void ChangeMeshColor(Platform::MeshRenderer& target, Platform::Color to, float duration,
                                Action completeCallback = {});
    static void ChangeUIColor(Platform::Graphic& target, Platform::Color to, float duration,
                              Action completeCallback = {});
    // Fades the material itself: every renderer using it changes.
    static void ChangeMaterialColor(const std::shared_ptr<Platform::Material>& target, Platform::Color to,
                                    float duration, Action completeCallback = {},
                                    const Platform::Component* owner = nullptr);

    static Platform::Color ChangeColorAlpha(Platform::Color c, float a);
    // Every channel within minColorCorrectionCheck.
    static bool ColorAlmostEqual(Platform::Color a, Platform::Color b);
    // value / max
    static float Map(float value, float max);
    // value / max * number
    static float Map(float number, float value, float max);
    // (value - min) / (max - min) * number
    static float Map(float number, float value, float min, float max);
    // min above max, max below min, else value.
    static int CycleNumber(int value, int min, int max);
    // A uniformly drawn element; an empty array logs an error and gives a default value.
    template <std::ranges::random_access_range Elements>
    static std::ranges::range_value_t<Elements> SelectRandom(const Elements& array);

    void onCreated() override;
    void onDestroyed() override;

private:
    void startConditionWait(const char* operation, Check check, bool endWhen, Action todo,
                            const Platform::Component* owner);

    static inline LiveInstance<Helper> _instance;
    std::uint32_t sceneChangeListener_ = 0;
};

template <std::ranges::random_access_range Elements>
std::ranges::range_value_t<Elements> Helper::SelectRandom(const Elements& array) {
    const auto size = static_cast<int>(std::ranges::size(array));
    if (size == 0) {
        Platform::Log::error("Helper.SelectRandom: the array is empty");
        return {};
    }
    return std::ranges::begin(array)[Platform::Engine::current().random().range(0, size)];
}

} // namespace GameHelper
