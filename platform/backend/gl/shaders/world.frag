#include "world_pass.glsl"
#include "world_material.glsl"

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
    col += uEmissive.rgb;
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
