#include "world_pass.glsl"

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
