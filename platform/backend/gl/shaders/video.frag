uniform sampler2D uImage;
in vec2 vUv;
out vec4 outColor;
void main() { outColor = vec4(texture(uImage, vUv).rgb, 1.0); }
