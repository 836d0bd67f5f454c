// The interface's plain opaque rectangles (a backdrop's bands): corners already in clip space,
// one colour each, written as it comes (in the pick pass the colour is the id).
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
flat out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
