#include "world_pass.glsl"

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
