// What every world draw of one view shares, set once per view (std140).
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
