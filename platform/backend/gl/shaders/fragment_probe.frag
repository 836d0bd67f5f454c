// A constant: the fragment census reads which stencil bits a draw reached through it.
uniform float u_value;
out vec4 o_color;
void main() { o_color = vec4(u_value, 0.0, 0.0, 0.0); }
