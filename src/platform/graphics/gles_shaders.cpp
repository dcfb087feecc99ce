#include "platform/graphics/gles_shaders.h"

namespace Platform::GlesShaders {

const char* const sceneVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_tint;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_colour;

uniform mat4 u_viewProjection;
uniform mat4 u_shadowTexture;

out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
out vec3 v_shadow;

void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // The cofactor matrix turns normals like the inverse transpose does, without an inverse.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    v_normal = cofactor * a_normal * sign(dot(m[0], cofactor[0]));
    v_uv = a_uv;
    v_colour = i_colour * a_tint;
    v_shadow = (u_shadowTexture * world).xyz;
    gl_Position = u_viewProjection * world;
}
)";

const char* const sceneFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;

in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
in vec3 v_shadow;

uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform vec3 u_towardsLight;
uniform vec3 u_lightColour;
uniform vec3 u_ambient;
uniform float u_shadowStrength;
uniform vec2 u_shadowTexel;
uniform bool u_lit;
uniform bool u_receivesShadows;

out vec4 o_colour;

// 1 lit, 0 in full shadow. Four bilinear comparisons a texel apart cover a 4x4 neighbourhood.
float sunlight(float slope) {
    if (u_shadowStrength <= 0.0 || !u_receivesShadows ||
        any(lessThan(v_shadow, vec3(0.0))) || any(greaterThan(v_shadow, vec3(1.0)))) {
        return 1.0;
    }
    float depth = v_shadow.z - 0.0015 - 0.003 * slope;
    float lit = texture(u_shadowMap, vec3(v_shadow.xy + vec2(-1.0, -1.0) * u_shadowTexel, depth));
    lit += texture(u_shadowMap, vec3(v_shadow.xy + vec2(1.0, -1.0) * u_shadowTexel, depth));
    lit += texture(u_shadowMap, vec3(v_shadow.xy + vec2(-1.0, 1.0) * u_shadowTexel, depth));
    lit += texture(u_shadowMap, vec3(v_shadow.xy + vec2(1.0, 1.0) * u_shadowTexel, depth));
    return lit * 0.25;
}

void main() {
    vec4 base = v_colour * texture(u_texture, v_uv);
    if (base.a <= 0.004) {
        discard;
    }
    if (!u_lit) {
        o_colour = base;
        return;
    }
    float length2 = dot(v_normal, v_normal);
    vec3 normal = length2 > 0.0 ? v_normal * inversesqrt(length2) : u_towardsLight;
    float facing = max(dot(normal, u_towardsLight), 0.0);
    float shade = facing > 0.0 ? mix(1.0 - u_shadowStrength, 1.0, sunlight(1.0 - facing)) : 1.0;
    vec3 light = u_ambient + u_lightColour * facing * shade;
    o_colour = vec4(base.rgb * light, base.a);
}
)";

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

const char* const shadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

} // namespace Platform::GlesShaders
