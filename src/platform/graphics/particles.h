#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "platform/graphics/color.h"
#include "platform/graphics/render_layer.h"

namespace Platform {

class TextureLibrary;

// One burst of short-lived particles from a point: sparks, a puff of smoke.
struct ParticleBurst {
    std::string sprite;   // the picture of each particle, as a SpriteRenderer names it
    int count = 0;        // particles in the burst
    float speed = 0.0f;   // starting speed, in a random direction of the upper half-space
    float rise = 0.0f;    // added to every particle's upward speed
    float gravity = 0.0f; // downward acceleration
    float drag = 0.0f;    // share of the speed lost per second
    float lifetime = 0.5f;
    float startSize = 0.01f;
    float endSize = 0.01f;
    Color startColour = whiteColor;
    Color endColour{1.0f, 1.0f, 1.0f, 0.0f};
};

// The renderer's particles: a fixed pool, stepped by game time and drawn as camera-facing sprites
// blended with the scene. Nothing is allocated after the first frames: a burst into a full pool
// takes the places of the oldest particles. Bursts spread by a generator of their own, so that they
// never move the game's random sequence and a replay draws the same sparks.
class Particles : public RenderLayer {
public:
    static constexpr std::size_t capacity = 256;

    Particles(RenderDevice& device, TextureLibrary& textures);
    ~Particles() override;
    Particles(const Particles&) = delete;
    Particles& operator=(const Particles&) = delete;

    void burst(const ParticleBurst& burst, const glm::vec3& at);
    // Steps the particles to the game's time and hands over one draw per live particle.
    void collect(const Screen& screen, LayerDraws& draws) override;
    // Steps the particles to the game's time, by at most a tenth of a second.
    void stepToNow();

    std::size_t live() const;

private:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 0.0f; // 0: a free place
        float gravity = 0.0f;
        float drag = 0.0f;
        float startSize = 0.0f;
        float endSize = 0.0f;
        Color startColour{0.0f};
        Color endColour{0.0f};
        DeviceTexture texture = 0;
    };

    void step(float seconds);
    float nextUnit(); // 0..1

    RenderDevice& device_;
    TextureLibrary& textures_;
    DeviceMesh quad_ = 0;
    std::array<Particle, capacity> pool_{};
    std::size_t next_ = 0; // the place the next particle takes
    double steppedTo_ = -1.0;
    std::uint32_t spread_ = 0x9e3779b9u;
};

} // namespace Platform
