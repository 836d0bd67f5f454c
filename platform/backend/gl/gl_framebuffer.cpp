/*
 * Allocates an offscreen render target and rebuilds it on demand. ensure picks a colour texture
 * for single-sampled targets or a renderbuffer for multisampled ones, adds depth, and leaves a
 * newly made target bound and, if complete, cleared. Both methods need the GL context current.
 */
#include "platform/backend/gl/gl_framebuffer.h"

namespace rh::gl {

bool Framebuffer::ensure(int w, int h, int sampleCount, bool nearest) {
    // A zero size, as from a minimized window, becomes one pixel, since an attachment without area
    // is never complete.
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    // Counts of 0 and 1 both mean the texture path, stored as 0 so that they compare equal.
    if (sampleCount < 2) sampleCount = 0;
    if (fbo && w == width && h == height && sampleCount == samples) return true;
    // Must precede storing the new size, because release zeroes those fields too.
    release();
    width = w, height = h, samples = sampleCount;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (samples > 0) {
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    } else {
        glGenTextures(1, &colorTexture);
        glBindTexture(GL_TEXTURE_2D, colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
        // Only level 0 exists; the default mipmapped filter would make the texture incomplete for
        // sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    }
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    // Depth must have the same sample count as colour, or the framebuffer is incomplete.
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // A scissor box left enabled would limit the clear to part of the target.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    return complete;
}

// Zeroed handles make a repeated call harmless, and the zeroed fbo forces the next ensure to
// allocate.
void Framebuffer::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colorTexture) glDeleteTextures(1, &colorTexture);
    if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    fbo = colorTexture = colorBuffer = depthBuffer = 0;
    width = height = samples = 0;
}

}  // namespace rh::gl
