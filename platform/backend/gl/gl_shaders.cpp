#include "platform/backend/gl/gl_shaders.h"

#include <algorithm>
#include <utility>

namespace rh::gl {
namespace {

// The water colour seen along a view direction: brighter toward the surface, darker below, a
// soft glow where the sun comes through. Fog fades toward exactly this, so distant geometry
// melts into the background pass without a seam.
constexpr const char* kWaterColorGlsl = R"(
vec3 waterColor(vec3 dir, vec3 fogColor, vec3 sunDir, vec3 sunColor) {
    float up = dir.y;
    vec3 c = fogColor * mix(0.45, 1.55, smoothstep(-0.75, 0.95, up));
    float toSun = max(dot(dir, -sunDir), 0.0);
    c += fogColor * sunColor * (pow(toSun, 6.0) * 0.55 + pow(toSun, 40.0) * 0.6);
    return c;
}
)";

// What every world draw of one view shares, set once per view (std140).
constexpr const char* kWorldPassGlsl = R"(
layout(std140) uniform WorldPass {
    mat4 uViewProj;
    vec4 uEyeTime;         // eye, game time
    vec4 uSunDir;          // direction, caustics strength
    vec4 uSunColor;        // colour times intensity, surface height
    vec4 uAmbient;
    vec4 uFogColorDensity; // fog colour, density
    vec4 uWaterTint;
    vec4 uForward;
    vec4 uRightSlope;      // right scaled by the half-width slope
    vec4 uUpSlope;         // up scaled by the half-height slope
    vec4 uRight;           // right, 1 when the view is under water
    vec4 uUp;
};
)";

// Each material's features are compiled in or out (SWIM_MODE, VERTEX_COLORS, UNLIT, CAUSTICS,
// FOGGED, BLEND_MODE), never branched on: a software rasteriser runs both sides of a branch.
constexpr const char* kWorldVs = R"(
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

uniform vec4 uSwim;      // mode, amplitude, frequency, wavelength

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
)";

constexpr const char* kWorldFs = R"(
uniform vec4 uBaseColor;
uniform vec3 uEmissive;

in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWater;
in vec4 vDepthTint;
out vec4 outColor;

#if CAUSTICS
// Thin bright filaments where two drifting ridge fields cross, like sunlight focused by waves.
float ridges(vec2 p, float t) {
    vec2 w = p + 0.55 * vec2(sin(p.y * 1.3 + t * 0.8), sin(p.x * 1.1 - t * 0.7));
    float n = sin(w.x * 1.9 + t * 0.45) + sin(w.y * 2.1 - t * 0.35) + sin((w.x - w.y) * 1.3 + t * 0.3);
    return pow(1.0 - clamp(abs(n) * 0.6, 0.0, 1.0), 7.0);
}
float caustic(vec2 p, float t) {
    float a = ridges(p, t);
    float b = ridges(p * 1.6 + vec2(3.7, 1.9), t * 1.25);
    return a * 0.45 + b * 0.3 + a * b * 1.1;
}
#endif

void main() {
    vec4 albedo = uBaseColor * vColor;
#if UNLIT
    vec3 col = albedo.rgb;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 sunDir = uSunDir.xyz;
    vec3 sunColor = uSunColor.rgb;
    float ndl = dot(n, -sunDir);
    float diffuse = clamp((ndl + 0.45) / 1.45, 0.0, 1.0);  // light wraps round in water
    float sunShare = vDepthTint.w;
    vec3 light = uAmbient.rgb * (0.9 + 0.4 * n.y) + sunColor * (diffuse * sunShare);
#if CAUSTICS
    float up = smoothstep(0.1, 0.9, n.y);
    vec2 q = vWorld.xz * 0.42 + sunDir.xz * vWorld.y * 0.3;
    light += sunColor * caustic(q, uEyeTime.w) * uSunDir.w * up * sunShare * 1.1;
#endif
    float facing = abs(dot(n, normalize(uEyeTime.xyz - vWorld)));
#if !FOGGED
    // Out of the water (the held gun, a dialog's preview model) a soft light from the viewer
    // fills what the sun leaves dark, as a studio shot would.
    light += (sunColor * 0.25 + uAmbient.rgb * 0.6) * facing;
#endif
    vec3 col = albedo.rgb * light * vDepthTint.rgb;
#if FOGGED
    // Water scatters light round silhouettes: edges take on the colour behind them, which
    // keeps dark fish readable against dark water.
    float rim = 1.0 - facing;
    col += vWater * (rim * rim * rim) * 0.6;
#endif
#endif
    col += uEmissive;
#if BLEND_MODE > 0
    float alpha = albedo.a;
#else
    float alpha = 1.0;
#endif
#if FOGGED
    float f = 1.0 - exp(-uFogColorDensity.w * length(vWorld - uEyeTime.xyz));
#if BLEND_MODE == 2
    col *= 1.0 - f;
#else
    col = mix(col, vWater, f);
#endif
#endif
#if BLEND_MODE == 2
    col *= alpha;
#endif
    outColor = vec4(col, alpha);
}
)";

constexpr const char* kPickFs = R"(
flat in uint vPick;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 outColor;
void main() {
    uint id = vPick;
    outColor = vec4(float(id & 255u), float((id >> 8) & 255u), float((id >> 16) & 255u), float(id >> 24)) / 255.0;
}
)";

// The water behind everything, drawn as a grid so the colour is worked out per vertex.
constexpr const char* kBackgroundVs = R"(
layout(location = 0) in vec2 aNdc;
out vec3 vColor;
void main() {
    vec3 dir = normalize(uForward.xyz + uRightSlope.xyz * aNdc.x + uUpSlope.xyz * aNdc.y);
    vColor = waterColor(dir, uFogColorDensity.rgb, uSunDir.xyz, uSunColor.rgb);
    gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

constexpr const char* kBackgroundFs = R"(
in vec3 vColor;
out vec4 outColor;
void main() {
    // A little ordered noise hides the banding of a dark gradient in 8-bit colour.
    vec2 q = floor(mod(gl_FragCoord.xy, 4.0));
    float noise = fract(q.x * 0.25 + q.y * 0.5 + q.x * q.y * 0.1875);
    outColor = vec4(vColor + (noise - 0.5) / 255.0, 1.0);
}
)";

constexpr const char* kParticleVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vec3 world = iPosSize.xyz + (uRight.xyz * aCorner.x + uUp.xyz * aCorner.y) * (iPosSize.w * 0.5);
    vUv = aCorner;
    vColor = iColor;
    vFog = uRight.w > 0.5 ? 1.0 - exp(-uFogColorDensity.w * length(world - uEyeTime.xyz)) : 0.0;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

constexpr const char* kParticleFs = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
out vec4 outColor;
void main() {
    float d = length(vUv);
    if (d > 1.0) discard;
    // A bubble: clear middle, bright rim, one highlight toward the light.
    float edge = 1.0 - smoothstep(0.86, 1.0, d);
    float rim = smoothstep(0.45, 0.95, d);
    float spot = 1.0 - smoothstep(0.0, 0.32, length(vUv - vec2(-0.33, 0.38)));
    float a = vColor.a * (0.22 + 0.78 * rim) * edge + spot * vColor.a;
    vec3 c = mix(vColor.rgb, vec3(1.0), spot * 0.8);
    c = mix(c, uFogColorDensity.rgb, vFog);
    outColor = vec4(c, clamp(a, 0.0, 1.0) * (1.0 - vFog));
}
)";

constexpr const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aBorder;
layout(location = 6) in vec4 aParams;  // radius | px per atlas unit, border | outline width, fill edge, mode
layout(location = 7) in uint aPick;
uniform vec2 uScreen;
out vec2 vLocal;
flat out vec2 vHalf;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vBorder;
flat out vec4 vParams;
flat out uint vPick;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vUv = aUv;
    vColor = aColor;
    vBorder = aBorder;
    vParams = aParams;
    vPick = aPick;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Icon shapes as signed distances in a box of [-1, 1], y up; negative inside.
constexpr const char* kIconsGlsl = R"(
float sdBox(vec2 p, vec2 b) { vec2 d = abs(p) - b; return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0); }
float sdSeg(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float sdTri(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                     vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float smin(float a, float b, float k) {
    float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return mix(b, a, h) - k * h * (1.0 - h);
}
vec2 rot(vec2 p, float a) { float c = cos(a), s = sin(a); return vec2(c * p.x + s * p.y, -s * p.x + c * p.y); }
// A ring of radius r and half-thickness w, open by `gap` radians around the direction `at`.
float sdArc(vec2 p, float r, float w, float at, float gap) {
    vec2 q = rot(p, at);
    float a = abs(atan(q.y, q.x));
    if (a >= gap * 0.5) return abs(length(q) - r) - w;
    vec2 e = r * vec2(cos(gap * 0.5), sin(gap * 0.5));
    return min(length(q - e), length(q - vec2(e.x, -e.y))) - w;
}
float sdStar(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float sdHeart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return sqrt(dot(p - vec2(0.25, 0.75), p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    vec2 a = p - vec2(0.0, 1.0), b = p - 0.5 * max(p.x + p.y, 0.0);
    return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
}
float arrowRight(vec2 p) {
    float shaft = sdBox(p - vec2(-0.2, 0.0), vec2(0.42, 0.13)) - 0.03;
    float head = sdTri(p, vec2(0.05, 0.55), vec2(0.05, -0.55), vec2(0.68, 0.0)) - 0.04;
    return min(shaft, head);
}
float speakerBody(vec2 p) {
    float box = sdBox(p - vec2(-0.52, 0.0), vec2(0.14, 0.2)) - 0.04;
    float cone = min(sdTri(p, vec2(-0.42, 0.2), vec2(-0.42, -0.2), vec2(0.0, -0.56)),
                     sdTri(p, vec2(-0.42, 0.2), vec2(0.0, -0.56), vec2(0.0, 0.56))) - 0.04;
    return min(box, cone);
}
float circleArrow(vec2 p, float dir) {
    vec2 q = vec2(p.x * dir, p.y);
    float ring = sdArc(q, 0.52, 0.1, 0.9, 1.2);
    // Arrow head at the ring's open end, pointing along the turning direction.
    vec2 tip = 0.52 * vec2(cos(0.9 + 0.6), sin(0.9 + 0.6));
    vec2 tang = vec2(-sin(1.5), cos(1.5));
    vec2 nrm = vec2(cos(1.5), sin(1.5));
    float head = sdTri(q, tip + nrm * 0.27, tip - nrm * 0.27, tip - tang * 0.34) - 0.02;
    return min(ring, head);
}
float iconDistance(int icon, vec2 p) {
    if (icon == 1) return min(sdBox(p - vec2(-0.3, 0.0), vec2(0.13, 0.58)), sdBox(p - vec2(0.3, 0.0), vec2(0.13, 0.58))) - 0.05;
    if (icon == 2) return sdTri(p, vec2(-0.42, 0.62), vec2(-0.42, -0.62), vec2(0.62, 0.0)) - 0.06;
    if (icon == 3) return arrowRight(-p);
    if (icon == 4) return arrowRight(p);
    if (icon == 5) return arrowRight(vec2(p.y, -p.x));
    if (icon == 6) return arrowRight(vec2(-p.y, p.x));
    if (icon == 7) {
        float body = sdBox(p - vec2(0.0, -0.28), vec2(0.5, 0.38)) - 0.07;
        vec2 q = p - vec2(0.0, 0.12);
        float shackle = q.y > 0.0 ? abs(length(q) - 0.3) - 0.09 : abs(abs(q.x) - 0.3) - 0.09;
        shackle = max(shackle, -q.y - 0.3);
        float hole = min(length(p - vec2(0.0, -0.2)) - 0.11, sdBox(p - vec2(0.0, -0.38), vec2(0.045, 0.14)));
        return min(max(body, -hole), shackle);
    }
    if (icon == 8) {
        float r = length(p);
        float a = atan(p.y, p.x);
        float teeth = smoothstep(-0.35, 0.35, cos(a * 8.0));
        float outer = r - (0.56 + 0.17 * teeth);
        return max(outer * 0.8, -(r - 0.22));
    }
    if (icon == 9 || icon == 10) {
        float d = speakerBody(p);
        if (icon == 9) {
            d = min(d, sdArc(p - vec2(0.02, 0.0), 0.3, 0.065, 3.14159, 3.6));
            d = min(d, sdArc(p - vec2(0.02, 0.0), 0.56, 0.065, 3.14159, 3.9));
        } else {
            vec2 q = p - vec2(0.45, 0.0);
            d = min(d, min(sdSeg(q, vec2(-0.2, -0.2), vec2(0.2, 0.2)), sdSeg(q, vec2(-0.2, 0.2), vec2(0.2, -0.2))) - 0.075);
        }
        return d;
    }
    if (icon == 11) {
        // Flame: a round base with a tall tongue and two side licks, melted together, and a
        // smaller inner flame cut out.
        float base = length(p - vec2(0.0, -0.3)) - 0.42;
        float tongue = sdTri(p, vec2(-0.36, -0.2), vec2(0.36, -0.2), vec2(0.1, 0.82)) - 0.03;
        float left = sdTri(p, vec2(-0.46, -0.3), vec2(-0.05, -0.1), vec2(-0.5, 0.38)) - 0.02;
        float right = sdTri(p, vec2(0.46, -0.3), vec2(0.05, -0.1), vec2(0.52, 0.22)) - 0.02;
        float outer = smin(smin(base, tongue, 0.12), smin(left, right, 0.1), 0.12);
        float inner = smin(length(p - vec2(0.0, -0.38)) - 0.17, sdTri(p, vec2(-0.15, -0.36), vec2(0.17, -0.36), vec2(0.03, 0.18)), 0.08);
        return max(outer, -inner);
    }
    if (icon == 12) {
        vec2 c = p - vec2(-0.12, 0.12);
        float ring = abs(length(c) - 0.4) - 0.09;
        float handle = sdSeg(p, vec2(0.22, -0.22), vec2(0.62, -0.62)) - 0.13;
        float plus = min(sdBox(c, vec2(0.2, 0.055)), sdBox(c, vec2(0.055, 0.2)));
        return min(min(ring, handle), plus);
    }
    if (icon == 13) return circleArrow(p, 1.0);
    if (icon == 19) return circleArrow(p, -1.0);
    if (icon == 14 || icon == 15) {
        vec2 q = icon == 14 ? p : vec2(p.x, -p.y);
        float ground = sdBox(p - vec2(0.0, icon == 14 ? -0.62 : 0.62), vec2(0.6, 0.07)) - 0.02;
        float shaft = sdBox(q - vec2(0.0, -0.12), vec2(0.12, 0.26));
        float head = sdTri(q, vec2(-0.45, 0.1), vec2(0.45, 0.1), vec2(0.0, 0.66)) - 0.04;
        return min(ground, min(shaft, head));
    }
    if (icon == 16) {
        vec2 a = p - vec2(0.0, 0.3);
        vec2 b = vec2(-p.x, -(p.y + 0.3));
        float top = min(sdBox(a - vec2(-0.15, 0.0), vec2(0.4, 0.09)), sdTri(a, vec2(0.15, 0.3), vec2(0.15, -0.3), vec2(0.6, 0.0)) - 0.02);
        float bot = min(sdBox(b - vec2(-0.15, 0.0), vec2(0.4, 0.09)), sdTri(b, vec2(0.15, 0.3), vec2(0.15, -0.3), vec2(0.6, 0.0)) - 0.02);
        return min(top, bot);
    }
    if (icon == 17) return min(sdSeg(p, vec2(-0.5, -0.5), vec2(0.5, 0.5)), sdSeg(p, vec2(-0.5, 0.5), vec2(0.5, -0.5))) - 0.12;
    if (icon == 18) {
        float roof = sdTri(p, vec2(-0.72, 0.02), vec2(0.72, 0.02), vec2(0.0, 0.7)) - 0.04;
        float house = sdBox(p - vec2(0.0, -0.3), vec2(0.46, 0.34)) - 0.03;
        float door = sdBox(p - vec2(0.0, -0.43), vec2(0.13, 0.22));
        return max(min(roof, house), -door);
    }
    if (icon == 20) {
        return min(sdTri(p, vec2(-0.55, 0.58), vec2(-0.55, -0.58), vec2(0.3, 0.0)) - 0.05, sdBox(p - vec2(0.47, 0.0), vec2(0.1, 0.56)) - 0.03);
    }
    if (icon == 21) return min(sdSeg(p, vec2(-0.55, 0.02), vec2(-0.18, -0.38)), sdSeg(p, vec2(-0.18, -0.38), vec2(0.58, 0.45))) - 0.12;
    if (icon == 22) return sdStar(p - vec2(0.0, -0.05), 0.78, 0.45) - 0.03;
    if (icon == 23) {
        float ring = abs(length(p) - 0.5) - 0.055;
        vec2 a = abs(p);
        float ticks = min(sdBox(vec2(a.x, p.y) - vec2(0.62, 0.0), vec2(0.22, 0.05)), sdBox(vec2(p.x, a.y) - vec2(0.0, 0.62), vec2(0.05, 0.22)));
        return min(min(ring, ticks), length(p) - 0.07);
    }
    if (icon == 24) return sdHeart(p * 0.9 + vec2(0.0, 0.48)) / 0.9;
    if (icon == 25) {
        float ring = abs(length(p) - 0.64) - 0.09;
        float hands = min(sdSeg(p, vec2(0.0), vec2(0.0, 0.42)), sdSeg(p, vec2(0.0), vec2(0.3, -0.12))) - 0.075;
        return min(ring, hands);
    }
    if (icon == 26) {
        vec2 q = p - vec2(0.12, 0.0);
        vec2 e = vec2(0.5, 0.32);
        float body = (length(q / e) - 1.0) * min(e.x, e.y);
        float tail = sdTri(p, vec2(-0.32, 0.0), vec2(-0.78, 0.36), vec2(-0.78, -0.36)) - 0.03;
        float eye = length(p - vec2(0.38, 0.08)) - 0.07;
        return max(min(body, tail), -eye);
    }
    return 1.0;
}
)";

constexpr const char* kUiFs = R"(
uniform sampler2D uImage;
uniform sampler2D uFont;
in vec2 vLocal;
flat in vec2 vHalf;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vBorder;
flat in vec4 vParams;
flat in uint vPick;
out vec4 outColor;

float sdRoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// Straight-alpha colour of the item at this pixel; the pick pass leaves the image out, as its
// texture there holds ids, not colours.
vec4 shade(bool sampleImage) {
    int mode = int(vParams.w + 0.5);
    float fillCut = clamp(vParams.z - vLocal.x + 0.5, 0.0, 1.0);
    if (mode == 3) {
        float a = texture(uFont, vUv).r;
        float d = (a - 0.5) * vParams.x;   // screen pixels from the glyph edge, positive inside
        float body = clamp(d + 0.5, 0.0, 1.0);
        if (vParams.y <= 0.0) return vec4(vColor.rgb, vColor.a * body);
        float outline = clamp(d + vParams.y + 0.5, 0.0, 1.0);
        vec3 c = mix(vBorder.rgb, vColor.rgb, body);
        float alpha = mix(vBorder.a * outline, vColor.a, body);
        return vec4(c, alpha);
    }
#ifdef UI_ICONS
    // Icons come in batches of their own with this program: a software rasteriser shades every
    // branch of a shader for every pixel, and the icon shapes would cost each panel and glyph.
    if (mode == 2) {
        float scale = min(vHalf.x, vHalf.y);
        float d = iconDistance(int(vParams.y + 0.5), vLocal / scale) * scale;
        return vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0) * fillCut);
    }
#endif
    float radius = min(vParams.x, min(vHalf.x, vHalf.y));
    float d = sdRoundBox(vLocal, vHalf, radius);
    float cover = clamp(0.5 - d, 0.0, 1.0) * fillCut;
    vec4 fillColor = vColor;
    if (mode == 1 && sampleImage) fillColor *= texture(uImage, vUv);
    float bw = vParams.y;
    if (bw > 0.0) {
        float inBorder = clamp(d + bw + 0.5, 0.0, 1.0);
        fillColor = mix(fillColor, vBorder, inBorder);
    }
    return vec4(fillColor.rgb, fillColor.a * cover);
}
)";

constexpr const char* kUiColorMain = R"(
void main() {
    vec4 c = shade(true);
    outColor = vec4(c.rgb * c.a, c.a);  // premultiplied, blended ONE, ONE_MINUS_SRC_ALPHA
}
)";

// The pick pass draws what covers a pixel at least half; a preview image hands on the ids its
// own pick target holds there.
constexpr const char* kUiPickMain = R"(
vec4 encodeId(uint id) {
    return vec4(float(id & 255u), float((id >> 8) & 255u), float((id >> 16) & 255u), float(id >> 24)) / 255.0;
}
void main() {
    vec4 c = shade(false);
    if (c.a < 0.5) discard;
    int mode = int(vParams.w + 0.5);
    if (mode == 1) {
        vec4 inner = texture(uImage, vUv);
        if (dot(inner, vec4(1.0)) > 0.0) { outColor = inner; return; }
    }
    outColor = encodeId(vPick);
}
)";

GLuint compileStage(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(const std::string& vs, const std::string& fs, std::string& error) {
    const std::string header = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    GLuint v = compileStage(GL_VERTEX_SHADER, header + vs, error);
    if (!v) return 0;
    GLuint f = compileStage(GL_FRAGMENT_SHADER, header + fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void bindWorldPass(GLuint program) {
    const GLuint block = glGetUniformBlockIndex(program, "WorldPass");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, kWorldPassBinding);
}

void locateWorld(WorldProgram& w) {
    w.swim = glGetUniformLocation(w.id, "uSwim");
    w.baseColor = glGetUniformLocation(w.id, "uBaseColor");
    w.emissive = glGetUniformLocation(w.id, "uEmissive");
    bindWorldPass(w.id);
}

void locateUi(UiProgram& u) {
    u.screen = glGetUniformLocation(u.id, "uScreen");
    u.image = glGetUniformLocation(u.id, "uImage");
    u.font = glGetUniformLocation(u.id, "uFont");
    glUseProgram(u.id);
    glUniform1i(u.image, 0);
    glUniform1i(u.font, 1);
}

}  // namespace

GLuint linkProgram(const std::string& vertex, const std::string& fragment, std::string& error) {
    return link(vertex, fragment, error);
}

uint32_t worldVariantKey(const WorldFeatures& f) {
    return uint32_t(std::min<int>(f.swimMode, 4)) | uint32_t(f.vertexColors) << 3 | uint32_t(f.unlit) << 4 |
           uint32_t(f.caustics && !f.unlit) << 5 | uint32_t(f.fogged) << 6 | uint32_t(std::min<int>(f.blend, 2)) << 7;
}

std::string worldVariantDefines(uint32_t key) {
    std::string d;
    d += "#define SWIM_MODE " + std::to_string(key & 7u) + "\n";
    d += "#define VERTEX_COLORS " + std::to_string(key >> 3 & 1u) + "\n";
    d += "#define UNLIT " + std::to_string(key >> 4 & 1u) + "\n";
    d += "#define CAUSTICS " + std::to_string(key >> 5 & 1u) + "\n";
    d += "#define FOGGED " + std::to_string(key >> 6 & 1u) + "\n";
    d += "#define BLEND_MODE " + std::to_string(key >> 7 & 3u) + "\n";
    return d;
}

std::string worldFragmentSource(uint32_t key) { return worldVariantDefines(key) + kWorldPassGlsl + kWorldFs; }

const WorldProgram* worldProgram(Programs& programs, uint32_t key, bool pick, std::string& error) {
    if (pick) key &= 7u;  // the id picture needs only the shape: how it swims
    if (key >= kWorldVariantCount) return nullptr;
    WorldProgram& w = pick ? programs.worldPick[key] : programs.world[key];
    if (w.id) return &w;
    if (w.failed) return nullptr;
    const std::string defines = worldVariantDefines(key);
    const std::string vs = defines + kWaterColorGlsl + kWorldPassGlsl + kWorldVs;
    w.id = link(vs, pick ? std::string(kPickFs) : worldFragmentSource(key), error);
    if (!w.id) {
        w.failed = true;
        return nullptr;
    }
    locateWorld(w);
    return &w;
}

bool buildPrograms(Programs& out, std::string& error) {
    // The plainest variant, so a driver that cannot build the world programs fails here.
    if (!worldProgram(out, 0, false, error) || !worldProgram(out, 0, true, error)) return false;

    const std::string pass(kWorldPassGlsl);
    out.background = link(pass + kWaterColorGlsl + kBackgroundVs, pass + kBackgroundFs, error);
    if (!out.background) return false;
    bindWorldPass(out.background);
    out.particles = link(pass + kParticleVs, pass + kParticleFs, error);
    if (!out.particles) return false;
    bindWorldPass(out.particles);

    const std::string iconsFs = std::string("#define UI_ICONS\n") + kIconsGlsl + kUiFs;
    const std::pair<UiProgram*, std::string> uiPrograms[] = {
        {&out.ui, std::string(kUiFs) + kUiColorMain},
        {&out.uiPick, std::string(kUiFs) + kUiPickMain},
        {&out.uiIcons, iconsFs + kUiColorMain},
        {&out.uiIconsPick, iconsFs + kUiPickMain},
    };
    for (const auto& [program, fs] : uiPrograms) {
        program->id = link(kUiVs, fs, error);
        if (!program->id) return false;
        locateUi(*program);
    }
    glUseProgram(0);
    return true;
}

void destroyPrograms(Programs& p) {
    for (const WorldProgram& w : p.world)
        if (w.id) glDeleteProgram(w.id);
    for (const WorldProgram& w : p.worldPick)
        if (w.id) glDeleteProgram(w.id);
    for (GLuint id : {p.background, p.particles, p.ui.id, p.uiPick.id, p.uiIcons.id, p.uiIconsPick.id})
        if (id) glDeleteProgram(id);
    p = Programs{};
}

}  // namespace rh::gl
