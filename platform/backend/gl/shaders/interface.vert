layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aBorder;
layout(location = 6) in vec4 aParams;  // radius | px per atlas unit, border | outline width, fill edge, mode
layout(location = 7) in uint aPick;
// What every item of one interface pass shares (std140).
layout(std140) uniform InterfacePass {
    vec4 uScreen;  // width, height in interface pixels
};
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
    gl_Position = vec4(aPos / uScreen.xy * 2.0 - 1.0, 0.0, 1.0);
}
