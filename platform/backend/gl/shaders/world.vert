// Each material's features are compiled in or out (see the variant table in gl_shaders.cpp),
// never branched on: a software rasteriser runs both sides of a branch.
#include "world_pass.glsl"
#include "water_color.glsl"
#include "world_material.glsl"

layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aMotion;
layout(location = 5) in vec4 iRow0;
layout(location = 6) in vec4 iRow1;
layout(location = 7) in vec4 iRow2;
layout(location = 8) in vec4 iTint;
layout(location = 9) in vec2 iMotion;
layout(location = 10) in uint iPick;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWater;      // the water colour behind this point, what fog fades toward
out vec4 vDepthTint;  // colour left after the water above, and the share of sunlight
flat out uint vPick;

void main() {
    vec3 p = aPos;
    vec3 n = aNormal;
#if SWIM_MODE != 0
    float w = aMotion;
    float amp = uSwim.y;
    float t = uEyeTime.w * 6.2831853 * uSwim.z * iMotion.y + iMotion.x;
    float k = 6.2831853 / max(uSwim.w, 0.001);
#endif
#if SWIM_MODE == 1 || SWIM_MODE == 2
    // Tail and undulation: a lateral wave running toward the tail (-z); the eel's
    // shorter wavelength makes several crests along the body.
    float a = t + p.z * k;
    float f = amp * w * sin(a);
    float df = amp * w * k * cos(a);
    p.x += f;
    n = vec3(n.x, n.y, n.z - df * n.x);
#elif SWIM_MODE == 3
    // Flap: the wing tips rise and fall, the outer wing lagging a little.
    float a = t - abs(p.x) * 1.2;
    float g = amp * w * sin(a);
    float dg = amp * w * cos(a) * -1.2 * sign(p.x);
    p.y += g;
    n = vec3(n.x - dg * n.y, n.y, n.z);
#elif SWIM_MODE == 4
    // Sway: bending in the current, two slow frequencies so it never looks mechanical.
    float b = w * w;
    p.x += amp * b * sin(t + p.y * 0.35);
    p.z += amp * 0.6 * b * sin(t * 0.71 + 1.3);
#endif
    vec4 p4 = vec4(p, 1.0);
    vWorld = vec3(dot(iRow0, p4), dot(iRow1, p4), dot(iRow2, p4));
    // The cofactor matrix transforms normals correctly under non-uniform scale.
    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
    mat3 cof = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float det = dot(c0, cross(c1, c2));
    vNormal = cof * n * (det < 0.0 ? -1.0 : 1.0);
#if VERTEX_COLORS
    vColor = iTint * aColor;
#else
    vColor = iTint;
#endif
    vPick = iPick;
    // Both change slowly across a triangle, so they are worked out per vertex: the pixel shader
    // is what the software rasteriser pays for.
    vWater = waterColor(normalize(vWorld - uEyeTime.xyz), uFogColorDensity.rgb, uSunDir.xyz, uSunColor.rgb);
#if FOGGED
    // Deeper water takes the red out first and lets less light through.
    float depth = max(uSunColor.w - vWorld.y, 0.0);
    float sunShare = exp(-depth * 0.035);
#else
    // Views without water (the held gun, the dialog's preview models) show their true colours;
    // they still take a little less sun, so a pale gun does not burn out white in front of the view.
    float depth = 0.0;
    float sunShare = 0.7;
#endif
    vDepthTint = vec4(mix(vec3(1.0), uWaterTint.rgb, clamp(depth / 25.0, 0.0, 1.0)), sunShare);
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
