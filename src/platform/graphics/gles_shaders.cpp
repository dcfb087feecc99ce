/*
 * Holds the GLSL ES source text for two programs: one that shades the scene and one that fills the
 * shadow map. The scene pair is a single text with many variants, cut by the TEXTURED, LIT and
 * SHADOWED defines, so both stages must be compiled with the same defines or their in and out
 * variables no longer match. Both vertex stages read the model matrix as per-instance columns at
 * locations 4 to 7, which lets one mesh and instance layout serve both passes.
 */
#include "platform/graphics/gles_shaders.h"

namespace Platform::GlesShaders {

const char* const sceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_tint;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_colour;
layout(location = 9) in float i_shininess;

uniform mat4 u_viewProjection;
uniform mat4 u_shadowTexture;
uniform vec3 u_towardsLight;
uniform vec3 u_eye;

#ifdef LIT
uniform vec3 u_lightColour;
uniform vec3 u_ambient;
#endif

// Lit, the colour in the ambient light alone; unlit, the colour.
out vec4 v_colour;
#ifdef TEXTURED
out vec2 v_uv;
#endif
#ifdef LIT
// What the sun adds where it shines: times the texture, and (untextured) with its highlight.
out vec3 v_sunlit;
#ifdef TEXTURED
out vec3 v_highlight; // added over the texture
#endif
#endif
#ifdef SHADOWED
out vec3 v_shadow; // shadow map coordinates, the depth offset for the slope already taken off
#endif

void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
#ifdef LIT
    // The cofactor matrix turns normals like the inverse transpose does, without an inverse.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    // How squarely the surface faces the light, per vertex: on flat faces the same as per pixel, and
    // on the few curved ones (wheels, trunks) too little apart to see, for much less per pixel.
    vec3 normal = cofactor * a_normal * sign(dot(m[0], cofactor[0]));
    float length2 = dot(normal, normal);
    float facing = length2 > 0.0 ? max(dot(normal * inversesqrt(length2), u_towardsLight), 0.0) : 1.0;
    // Blinn's highlight: how near the surface's normal is to halfway between the light and the eye.
    vec3 halfway = normalize(u_towardsLight + normalize(u_eye - world.xyz));
    float closeness = length2 > 0.0 ? max(dot(normal * inversesqrt(length2), halfway), 0.0) : 0.0;
    vec3 highlight = u_lightColour * (i_shininess * pow(closeness, 32.0));
    // The lighting is a sum of what the ambient and the sun give, each linear across a triangle:
    // worked out here, a pixel only adds the two, the sun's part times its shadow.
    vec4 colour = i_colour * a_tint;
    v_colour = vec4(colour.rgb * u_ambient, colour.a);
    v_sunlit = colour.rgb * u_lightColour * facing;
#ifdef TEXTURED
    v_highlight = highlight;
#else
    v_sunlit += highlight;
#endif
#else
    v_colour = i_colour * a_tint;
#endif
#ifdef TEXTURED
    v_uv = a_uv;
#endif
#ifdef SHADOWED
    // Surfaces turned away from the light need a larger offset to keep from shadowing themselves;
    // linear in the facing, so as good here as per pixel.
    v_shadow = (u_shadowTexture * world).xyz - vec3(0.0, 0.0, 0.0015 + 0.003 * (1.0 - facing));
#endif
    gl_Position = u_viewProjection * world;
}
)";

// Points outside the shadow map, in depth as well, count as lit. With u_shadowStrength 0.6 a full
// shadow leaves 0.4 of the sun, and a half-covered filter result leaves 0.7; the ambient part is
// never dimmed. The limit 0.004 lies just above 1/255, so at full vertex alpha a texel alpha of 1
// is cut and 2 is kept.
const char* const sceneFragment = R"(
precision highp float;
precision highp sampler2DShadow;

in vec4 v_colour;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
#ifdef LIT
in vec3 v_sunlit;
#ifdef TEXTURED
in vec3 v_highlight;
#endif
#endif
#ifdef SHADOWED
in vec3 v_shadow;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
#endif

out vec4 o_colour;

#ifdef SHADOWED
// 1 lit, 0 in full shadow. One comparison, filtered over the 2x2 texels around the point.
float sunlight() {
    if (any(lessThan(v_shadow, vec3(0.0))) || any(greaterThan(v_shadow, vec3(1.0)))) {
        return 1.0;
    }
    return texture(u_shadowMap, v_shadow);
}
#endif

void main() {
#ifdef TEXTURED
    vec4 texel = texture(u_texture, v_uv);
    // Cut-out pictures leave no depth where they are clear.
    if (v_colour.a * texel.a <= 0.004) {
        discard;
    }
#else
    // No discard: a shader that may discard has its depth tested only after it ran, so that
    // every hidden pixel would be shaded anyway.
    const vec4 texel = vec4(1.0);
#endif
#ifdef LIT
#ifdef SHADOWED
    float sun = 1.0 - u_shadowStrength * (1.0 - sunlight());
#else
    float sun = 1.0;
#endif
    vec3 lit = texel.rgb * (v_colour.rgb + v_sunlit * sun);
#ifdef TEXTURED
    lit += v_highlight * sun;
#endif
    o_colour = vec4(lit, v_colour.a * texel.a);
#else
    o_colour = v_colour * texel;
#endif
}
)";

// The version directive must stay directly after the opening parenthesis, because GLSL accepts
// nothing but blanks and comments before it. Only position and model columns are read, so normals,
// colours and texture coordinates play no part in the shadow.
const char* const shadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;

uniform mat4 u_lightViewProjection;

void main() {
    gl_Position = u_lightViewProjection * mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
}
)";

// Empty because the rasteriser writes the depth by itself, yet OpenGL ES needs a fragment stage to
// link the program. Nothing is discarded, so the clear parts of cut-out pictures cast shadows as
// well.
const char* const shadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

} // namespace Platform::GlesShaders
