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
    Shininess = 9,
};

// Colour times tint, and what a variant adds: TEXTURED times the texture (texels all but clear cut
// out), LIT the directional light and ambient, and the sun's highlight on shiny materials (all worked
// out per vertex: a pixel adds the ambient and the sun's parts), SHADOWED (lit ones only) the shadow
// from one filtered tap of the shadow map over the sun's part. Each
// variant is its own program, so that no pixel pays for a branch it does not take (a software
// rasteriser runs both sides of a branch). The sources start after the version line: the device puts
// "#version 300 es" and the variant's defines in front.
extern const char* const sceneVertex;
extern const char* const sceneFragment;
// Depth only, into the shadow map; complete sources.
extern const char* const shadowVertex;
extern const char* const shadowFragment;

} // namespace Platform::GlesShaders
