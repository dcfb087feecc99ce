#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

class MeshRenderer;
class SpriteRenderer;
class Camera;
class DirectionalLight;

// A component's place in its registry list; none while it is not active and enabled.
struct RegistrySlot {
    static constexpr std::uint32_t none = UINT32_MAX;
    std::uint32_t index = none;
};

// The renderers, cameras and lights that are active and enabled right now: they enter when enabled
// and leave when disabled, so the render stage walks these lists instead of the whole scene.
// The order of a list means nothing: draws are sorted, and the main camera and the light are chosen
// in scene order (firstInSceneOrder) when there are several.
class RenderRegistry {
public:
    template <class T> class List {
    public:
        void add(T* item);
        void remove(T* item);
        const std::vector<T*>& items() const { return items_; }

    private:
        std::vector<T*> items_;
    };

    static List<MeshRenderer>& meshRenderers();
    static List<SpriteRenderer>& spriteRenderers();
    static List<Camera>& cameras();
    static List<DirectionalLight>& lights();

    // The candidate that comes first in the current world's scene order; null for none.
    template <class T> static T* firstInSceneOrder(const std::vector<T*>& candidates);
};

} // namespace Platform
