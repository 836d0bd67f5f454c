// The pick pass draws what covers a pixel at least half; a preview image hands on the ids its
// own pick target holds there.
#include "interface_shade.glsl"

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
