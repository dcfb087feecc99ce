#pragma once

namespace Platform::GlesShaders {

// Attribute locations shared by the shaders and the mesh layouts.
enum Location : unsigned {
    Position = 0,
    Normal = 1,
    Uv = 2,
    Tint = 3,
    Model = 4, // four columns: 4..7
    Colour = 8,
};

// Lit (or unlit) colour times texture times tint, with the directional light, ambient and a soft
// shadow from four filtered taps of the shadow map.
extern const char* const sceneVertex;
extern const char* const sceneFragment;
// Depth only, into the shadow map.
extern const char* const shadowVertex;
extern const char* const shadowFragment;

} // namespace Platform::GlesShaders
