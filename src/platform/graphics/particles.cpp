/*
 * Simulates short-lived sprites in a fixed array and turns them into draws. A burst writes its
 * particles into the array in ring order; collecting first advances them to the game's time and
 * then emits one quad for each live one. A lifetime of zero marks a free place, which stepping,
 * drawing and counting skip, so nothing is ever moved or erased. The quad mesh is uploaded once
 * and released by the destructor, so the device must outlive this object.
 */
#include "platform/graphics/particles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/primitive_meshes.h"
#include "platform/graphics/texture_library.h"

namespace Platform {
namespace {

// A frame after a long pause (a breakpoint, a window dragged) must not fling the particles away.
constexpr float longestStep = 0.1f;
constexpr float twoPi = 6.2831853f;

} // namespace

Particles::Particles(RenderDevice& device, TextureLibrary& textures)
    : device_(device), textures_(textures), quad_(device.uploadMesh(makePrimitiveMesh("quad"))) {}

Particles::~Particles() {
    device_.releaseMesh(quad_);
}

// The state must never be zero, as xorshift would then return zero for good; from a non-zero seed
// it never gets there.
float Particles::nextUnit() {
    // xorshift32: cheap, and apart from the game's own generator.
    spread_ ^= spread_ << 13;
    spread_ ^= spread_ >> 17;
    spread_ ^= spread_ << 5;
    // The upper 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(spread_ >> 8) / static_cast<float>(1u << 24);
}

void Particles::burst(const ParticleBurst& burst, const glm::vec3& at) {
    const Result<TextureLibrary::Texture>& texture = textures_.find(burst.sprite);
    if (!texture) {
        Log::error("Particles: " + texture.error().message);
        return;
    }
    for (int i = 0; i < burst.count; ++i) {
        const float around = nextUnit() * twoPi;
        // An evenly drawn cosine spreads directions evenly over the half-sphere; an evenly drawn
        // angle would crowd them at the top. The horizontal part is the matching sine: up 0.6
        // gives flat 0.8.
        const float up = nextUnit(); // cosine of the angle from straight up
        const float flat = std::sqrt(std::max(0.0f, 1.0f - up * up));
        const float speed = burst.speed * (0.5f + 0.5f * nextUnit());
        Particle& particle = pool_[next_];
        // Wraps after the last place. A burst of more than 256 overwrites its own first particles.
        next_ = (next_ + 1) % capacity;
        particle.position = at;
        particle.velocity = glm::vec3(std::cos(around) * flat, up, std::sin(around) * flat) * speed +
                            glm::vec3(0.0f, burst.rise, 0.0f);
        particle.age = 0.0f;
        // Varies from 0.75 to 1.25 times the asked lifetime. The floor keeps it above zero, which
        // would mark the place as free.
        particle.lifetime = std::max(burst.lifetime * (0.75f + 0.5f * nextUnit()), 1e-3f);
        particle.gravity = burst.gravity;
        particle.drag = burst.drag;
        particle.startSize = burst.startSize;
        particle.endSize = burst.endSize;
        particle.startColour = burst.startColour;
        particle.endColour = burst.endColour;
        particle.texture = texture.value().handle;
    }
}

void Particles::step(float seconds) {
    for (Particle& particle : pool_) {
        if (particle.lifetime <= 0.0f) {
            continue;
        }
        particle.age += seconds;
        if (particle.age >= particle.lifetime) {
            particle.lifetime = 0.0f;
            continue;
        }
        // Clamped so that strong drag stops a particle instead of reversing it: drag 20 over 0.1 s
        // would give a factor of -1.
        particle.velocity *= std::max(0.0f, 1.0f - particle.drag * seconds);
        particle.velocity.y -= particle.gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
}

void Particles::stepToNow() {
    const double now = Engine::current().time().time();
    // A negative steppedTo_ means no step was made yet, so the first call only notes the time. The
    // same happens when the clock has gone back.
    if (steppedTo_ >= 0.0 && now > steppedTo_) {
        step(std::min(static_cast<float>(now - steppedTo_), longestStep));
    }
    // Time beyond the longest step is dropped, not caught up: after a 3 s gap the particles age by
    // 0.1 s.
    steppedTo_ = now;
}

void Particles::collect(const Screen& /*screen*/, LayerDraws& draws) {
    // Comes before the camera test, so particles age and die even while there is no camera.
    stepToNow();
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    const glm::mat4 facing = glm::mat4_cast(camera->transform().rotation());
    for (const Particle& particle : pool_) {
        if (particle.lifetime <= 0.0f) {
            continue;
        }
        const float t = particle.age / particle.lifetime;
        const float size = particle.startSize + (particle.endSize - particle.startSize) * t;
        LayerWorldDraw draw;
        draw.batch.mesh = quad_;
        draw.batch.firstIndex = 0;
        draw.batch.indexCount = 6;
        draw.batch.texture = particle.texture;
        draw.batch.lit = false;
        draw.batch.receivesShadows = false;
        // Right to left: size the quad, turn it, move it. The quad faces -z, against the viewing
        // direction, so the camera's own rotation turns it to the camera.
        draw.instance.model = glm::scale(glm::translate(glm::mat4(1.0f), particle.position) * facing,
                                         glm::vec3(size, size, 1.0f));
        draw.instance.color = particle.startColour + (particle.endColour - particle.startColour) * t;
        draw.centre = particle.position;
        draw.sortingOrder = 10; // over the lamps' glow and the car markers
        draws.world.push_back(draw);
    }
}

std::size_t Particles::live() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(pool_, [](const Particle& particle) { return particle.lifetime > 0.0f; }));
}

} // namespace Platform
