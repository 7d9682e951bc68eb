/*
 * Holds GLSL text for three programs: lit meshes, flat strips and billboards, and the backdrop.
 * The lit and flat fragment stages are split and compile only when joined as head, WaterFunctions,
 * main: the head carries the #version line that must come first, and main calls Fogged, which
 * WaterFunctions defines. The vertex stages and the backdrop's fragment stage are whole as they
 * stand.
 */
#pragma once

// GLSL 3.30 sources of the world renderer: lit meshes, and unlit strips and billboards. Both fade
// into the water colour with distance; the water gets darker with depth.
namespace engine::shaders {

// WaterAt runs from 0 at uDeepHeight to 1 at uSurfaceHeight, and the 0.001 floor keeps equal
// heights from dividing by zero. Fogged squares distance times density, so near things stay clear:
// at density 0.02, 50 units give d = 1 and 63% water, 25 units only 22%. The water colour is taken
// midway between the heights of camera and point.
inline constexpr const char* WaterFunctions = R"(
uniform vec3 uCameraPosition;
uniform vec3 uShallowWater;
uniform vec3 uDeepWater;
uniform float uSurfaceHeight;
uniform float uDeepHeight;
uniform float uFogDensity;

vec3 WaterAt(float y) {
    float t = clamp((y - uDeepHeight) / max(uSurfaceHeight - uDeepHeight, 0.001), 0.0, 1.0);
    return mix(uDeepWater, uShallowWater, t);
}

vec3 Fogged(vec3 colour, vec3 world) {
    float d = distance(uCameraPosition, world) * uFogDensity;
    float f = 1.0 - exp(-d * d);
    return mix(colour, WaterAt(mix(world.y, uCameraPosition.y, 0.5)), f);
}
)";

// The sway grows with the square of the distance behind z = 0: z = -0.5 moves by the full
// amplitude, z = -0.25 by a quarter, and the front half stays still. The slope is the derivative
// of that offset by z, so a change to one needs the same change in the other or the lighting
// drifts from the shape.
inline constexpr const char* LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uSway; // amplitude, phase (radians), waves per object unit
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
void main() {
    // The sway shears x by f(z) behind the middle; the normal follows the shear's inverse transpose.
    vec3 position = aPosition;
    vec3 normal = aNormal;
    if (uSway.x != 0.0) {
        float behind = max(-position.z, 0.0) * 2.0;
        float k = 6.2831853 * uSway.z;
        float wave = uSway.y + position.z * k;
        float offset = uSway.x * behind * behind * sin(wave);
        float slope = uSway.x * (-8.0 * max(-position.z, 0.0) * sin(wave) + behind * behind * k * cos(wave));
        position.x += offset;
        normal.z -= slope * normal.x;
    }
    vec4 world = uModel * vec4(position, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * normal;
    vColour = aColour;
    gl_Position = uViewProjection * world;
}
)";

// CausticWeb is 1 where the summed waves are 0 and nothing once they reach 1.5 either way; a sum
// of 0.3 gives 0.8^5, about 0.33. The inner min keeps the base of pow from going negative. Faces
// with n.y of 0.2 or less get no caustics, those from 0.9 up get them in full.
inline constexpr const char* LitFragmentHead = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
uniform vec4 uMaterialColour;
uniform float uGlow;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbientColour;
uniform vec3 uTint;
uniform float uTime;
uniform vec3 uCaustics; // strength, cells per unit, speed
out vec4 fragColour;

// Thin bright lines where three drifting, warped waves cancel out: light focused by the surface.
float CausticWeb(vec2 p, float t) {
    float w = sin(p.x * 1.7 + t * 0.9 + sin(p.y * 1.3 - t * 0.6) * 1.6)
            + sin(p.y * 1.9 - t * 0.7 + sin(p.x * 1.1 + t * 0.5) * 1.6)
            + sin((p.x - p.y) * 1.2 + t * 0.8);
    return pow(1.0 - min(abs(w) / 1.5, 1.0), 5.0);
}

float Caustics(vec3 world, vec3 n) {
    if (uCaustics.x <= 0.0) return 0.0;
    vec2 p = world.xz * uCaustics.y * 6.2831853;
    float t = uTime * uCaustics.z * 6.2831853 * 0.2;
    // Two webs of different sizes, so the pattern never repeats plainly.
    float web = CausticWeb(p, t) * 0.65 + CausticWeb(p * 0.57 + vec2(3.1, 1.7), t * 0.8) * 0.5;
    return uCaustics.x * web * smoothstep(0.2, 0.9, n.y);
}
)";

// The wrap lets light reach past the edge: a face side-on to the light gets 0.2, and it ends at a
// dot of -0.25. uLightDirection is the way the light travels and must have unit length, as it is
// not normalized here. A glow of 1 drops light, tint and rim, but the fog still applies.
inline constexpr const char* LitFragmentMain = R"(
void main() {
    vec3 n = normalize(vNormal);
    // Light from above, wrapped a little so shaded sides are not black; a rim from the water.
    float diffuse = max(dot(n, -uLightDirection) * 0.8 + 0.2, 0.0);
    vec3 toCamera = normalize(uCameraPosition - vWorld);
    float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0) * 0.25;
    vec4 base = vColour * uMaterialColour;
    vec3 light = uAmbientColour + uLightColour * (diffuse + Caustics(vWorld, n));
    vec3 lit = base.rgb * light * uTint + WaterAt(vWorld.y) * rim;
    lit = mix(lit, base.rgb, clamp(uGlow, 0.0, 1.0));
    fragColour = vec4(Fogged(lit, vWorld), base.a);
}
)";

// There is no model matrix: positions must arrive in world space, with billboards already expanded
// to their corners.
inline constexpr const char* FlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vWorld = aPosition;
    vCorner = aCorner;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* FlatFragmentHead = R"(#version 330 core
in vec3 vWorld;
in vec2 vCorner;
in vec4 vColour;
uniform vec3 uTint;
out vec4 fragColour;
)";

// The 1.5 test lies between the largest billboard corner, 1, and the strips' 2. A disc is full out
// to r = 0.6, at half alpha at 0.8 and gone at 1. Fog changes the colour only, not the alpha.
inline constexpr const char* FlatFragmentMain = R"(
void main() {
    // Billboards carry corner coordinates in [-1, 1] and are drawn as soft discs; strips carry
    // (2, 2) and stay solid.
    float alpha = vColour.a;
    if (vCorner.x < 1.5) {
        float r = length(vCorner);
        if (r > 1.0) discard;
        alpha *= 1.0 - smoothstep(0.6, 1.0, r);
    }
    fragColour = vec4(Fogged(vColour.rgb * uTint, vWorld), alpha);
}
)";

// The water behind everything: a full-screen triangle, each pixel coloured by where its view ray
// points, from the surface's light looking up to the deep's dark looking down.
inline constexpr const char* BackdropVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The interpolated ray has no fixed length, so it is normalized before its y is read as a slope. A
// level ray gives about 71% shallow water; the glow peaks at 0.35 looking straight into the light.
inline constexpr const char* BackdropFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uShallowWater;
uniform vec3 uDeepWater;
uniform vec3 uLightColour;
uniform vec3 uLightDirection;
out vec4 fragColour;
void main() {
    vec3 ray = normalize(vRay);
    vec3 water = mix(uDeepWater, uShallowWater, smoothstep(-0.9, 0.5, ray.y));
    // A soft glow where the light comes down from.
    float glow = pow(max(dot(ray, -uLightDirection), 0.0), 8.0) * 0.35;
    fragColour = vec4(water + uLightColour * glow * uShallowWater, 1.0);
}
)";

} // namespace engine::shaders
