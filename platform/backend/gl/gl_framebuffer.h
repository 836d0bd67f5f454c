#pragma once
// One offscreen framebuffer: an RGBA8 colour texture (or a multisampled colour renderbuffer) and
// a depth renderbuffer, re-made when its size or sample count changes.
#include <GLES3/gl3.h>

namespace rh::gl {

struct Framebuffer {
    GLuint fbo = 0;
    GLuint colorTexture = 0;  // single-sampled targets, readable by shaders
    GLuint colorBuffer = 0;   // multisampled targets
    GLuint depthBuffer = 0;
    int width = 0, height = 0, samples = 0;

    // True when complete. Textures filter linearly unless `nearest` (pick ids must not blend).
    bool ensure(int w, int h, int sampleCount, bool nearest = false);
    void release();
};

}  // namespace rh::gl
