#ifdef UI_ICONS
#include "interface_icons.glsl"
#endif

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
