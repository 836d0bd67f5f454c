in vec3 vColor;
out vec4 outColor;
void main() {
    // A little ordered noise hides the banding of a dark gradient in 8-bit colour.
    vec2 q = floor(mod(gl_FragCoord.xy, 4.0));
    float noise = fract(q.x * 0.25 + q.y * 0.5 + q.x * q.y * 0.1875);
    outColor = vec4(vColor + (noise - 0.5) / 255.0, 1.0);
}
