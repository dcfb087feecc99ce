/*
 * Keeps one list of active components for each kind the renderer draws with, and picks the first
 * of several candidates in scene order. A component stores its own position in its list, so adding
 * and removing need no search, and position and list must change together. The lists hold plain
 * pointers and own nothing, so an item has to be removed before it is destroyed.
 */
#include "platform/graphics/render_registry.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/directional_light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/sprite_renderer.h"

namespace Platform {

template <class T> void RenderRegistry::List<T>::add(T* item) {
    if (item->registrySlot_.index != RegistrySlot::none) {
        return;
    }
    item->registrySlot_.index = static_cast<std::uint32_t>(items_.size());
    items_.push_back(item);
}

// The last item moves into the gap.
template <class T> void RenderRegistry::List<T>::remove(T* item) {
    const std::uint32_t index = item->registrySlot_.index;
    if (index == RegistrySlot::none) {
        return;
    }
    // Removing A from A, B, C leaves C, B. If the item is itself the last, its slot is rewritten
    // here, so it must be cleared after this.
    T* last = items_.back();
    items_[index] = last;
    last->registrySlot_.index = index;
    items_.pop_back();
    item->registrySlot_.index = RegistrySlot::none;
}

template <class T> T* RenderRegistry::firstInSceneOrder(const std::vector<T*>& candidates) {
    // A lone candidate is returned without walking the world.
    if (candidates.size() <= 1) {
        return candidates.empty() ? nullptr : candidates.front();
    }
    T* found = nullptr;
    World::current().forEachObject([&](SceneObject& object) {
        for (const auto& component : object.components()) {
            const auto match = std::find(candidates.begin(), candidates.end(), component.get());
            if (match != candidates.end()) {
                found = *match;
                return true;
            }
        }
        return false;
    });
    return found;
}

// The template bodies are visible here only, so another component type needs its own line or fails
// to link.
template class RenderRegistry::List<MeshRenderer>;
template class RenderRegistry::List<SpriteRenderer>;
template class RenderRegistry::List<Camera>;
template class RenderRegistry::List<DirectionalLight>;
template Camera* RenderRegistry::firstInSceneOrder(const std::vector<Camera*>&);
template DirectionalLight* RenderRegistry::firstInSceneOrder(const std::vector<DirectionalLight*>&);

RenderRegistry::List<MeshRenderer>& RenderRegistry::meshRenderers() {
    static List<MeshRenderer> list;
    return list;
}

RenderRegistry::List<SpriteRenderer>& RenderRegistry::spriteRenderers() {
    static List<SpriteRenderer> list;
    return list;
}

RenderRegistry::List<Camera>& RenderRegistry::cameras() {
    static List<Camera> list;
    return list;
}

RenderRegistry::List<DirectionalLight>& RenderRegistry::lights() {
    static List<DirectionalLight> list;
    return list;
}

} // namespace Platform
