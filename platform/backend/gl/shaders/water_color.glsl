// The water colour seen along a view direction: brighter toward the surface, darker below, a
// soft glow where the sun comes through. Fog fades toward exactly this, so distant geometry
// melts into the background pass without a seam.
vec3 waterColor(vec3 dir, vec3 fogColor, vec3 sunDir, vec3 sunColor) {
    float up = dir.y;
    vec3 c = fogColor * mix(0.45, 1.55, smoothstep(-0.75, 0.95, up));
    float toSun = max(dot(dir, -sunDir), 0.0);
    c += fogColor * sunColor * (pow(toSun, 6.0) * 0.55 + pow(toSun, 40.0) * 0.6);
    return c;
}
