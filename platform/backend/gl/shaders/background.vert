// The water behind everything, drawn as a grid so the colour is worked out per vertex.
#include "world_pass.glsl"
#include "water_color.glsl"

layout(location = 0) in vec2 aNdc;
out vec3 vColor;
void main() {
    vec3 dir = normalize(uForward.xyz + uRightSlope.xyz * aNdc.x + uUpSlope.xyz * aNdc.y);
    vColor = waterColor(dir, uFogColorDensity.rgb, uSunDir.xyz, uSunColor.rgb);
    gl_Position = vec4(aNdc, 1.0, 1.0);
}
