#include "interface_shade.glsl"

void main() {
    vec4 c = shade(true);
    outColor = vec4(c.rgb * c.a, c.a);  // premultiplied, blended ONE, ONE_MINUS_SRC_ALPHA
}
