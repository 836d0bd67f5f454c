// One material's constants (std140), bound per draw at that material's place in the buffer of
// every material.
layout(std140) uniform Material {
    vec4 uBaseColor;
    vec4 uEmissive;  // colour times strength
    vec4 uSwim;      // mode, amplitude, frequency, wavelength
};
