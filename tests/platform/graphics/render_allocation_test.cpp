#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "content_folder.h"
#include "platform/graphics/null_render_device.h"
#include "platform/graphics/particles.h"
#include "render_scene.h"

namespace {

// Counts the allocations of this program while a test asks for it.
thread_local bool counting = false;
thread_local int allocations = 0;

} // namespace

void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Every other form goes through the one above, so that whatever allocates (Mesa uses the nothrow
// forms) is counted and each block is freed by the allocator that made it. The aligned forms stay
// the library's, in pairs of their own.
void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}

// The replaced operator new allocates with malloc, so free is the right partner here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

using GraphicsTesting::material;

TEST(RenderAllocationTest, ASteadySceneIsCollectedAndSubmittedWithoutAllocating) {
    GraphicsTesting::ContentFolder content;
    content.picture("marker", 4, 4, {255, 255, 255, 255}, {255, 255, 255, 0});
    GraphicsTesting::RenderScene scene(Platform::createNullRenderDevice(), content.config());
    scene.camera({0, 4, -2}, {60, 0, 0});
    scene.light({50, -30, 0}, 0.6f);
    for (int i = 0; i < 30; ++i) {
        const float x = -1.5f + 0.1f * static_cast<float>(i);
        scene.mesh("Car", "cube", {x, 0, 0}, {material({1, 1, 1, 1})}, glm::vec3(0.05f));
        scene.mesh("Ghost", "sphere", {x, 0, 1}, {material({1, 1, 1, 0.5f})}, glm::vec3(0.05f));
        scene.mesh("House", "cylinder", {x, 0, 2}, {material({0.5f, 0.5f, 0.5f, 1})}).isStatic = true;
        scene.sprite("Marker", "marker", {x, 0.2f, 0});
    }
    // Sparks in the air as well, standing still while the game's clock does.
    scene.renderer.particles().burst({.sprite = "marker", .count = 40, .lifetime = 5.0f}, {0, 0.1f, 0});
    scene.frame();
    scene.frame();

    allocations = 0;
    counting = true;
    for (int i = 0; i < 10; ++i) {
        scene.renderer.run();
    }
    counting = false;
    EXPECT_EQ(allocations, 0);

    counting = true;
    int* volatile control = new int(1); // the counter itself works (volatile: the pair is not elided)
    counting = false;
    delete control;
    EXPECT_EQ(allocations, 1);
    EXPECT_GT(scene.renderer.statistics().drawCalls, 4u);
}
