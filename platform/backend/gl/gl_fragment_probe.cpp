/*
 * Counts how many fragments land on each pixel by letting draws increment the stencil buffer of an
 * offscreen target. ensure() prepares the target, beginRun() clears the counts, enableCounting()
 * and leave() bracket the draws to be counted, and readCount() turns the stencil values into
 * colour and sums them on the CPU. Counts are limited to eight bits per pixel, so they stop at
 * 255.
 */
#include "platform/backend/gl/gl_fragment_probe.h"

#include <algorithm>
#include <string>

#include "platform/backend/gl/gl_shaders.h"

namespace rh::gl {

bool FragmentProbe::ensure(int width, int height) {
    // The program and vertex array do not depend on the size, so they survive a resize; the
    // attachments below are made anew.
    if (!program_) {
        std::string error;
        program_ = buildProgram(ExtraProgram::FragmentProbe, error);
        if (!program_) return false;
        valueLocation_ = glGetUniformLocation(program_, "u_value");
        glGenVertexArrays(1, &vao_);
    }
    if (fbo_ && width == width_ && height == height_) return true;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    width_ = width, height_ = height;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Zeroing the handles and the size makes a second call harmless and lets ensure() build everything
// again.
void FragmentProbe::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    fbo_ = color_ = depthStencil_ = program_ = vao_ = 0;
    width_ = height_ = 0;
}

void FragmentProbe::beginRun(int target, bool countRejected) {
    target_ = target;
    seq_ = 0;
    countRejected_ = countRejected;
    counting_ = false;
    // A negative target starts the label list afresh; other runs keep the labels already gathered.
    if (target < 0) labels_.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void FragmentProbe::enableCounting() {
    counting_ = true;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glStencilFunc(GL_ALWAYS, 0, 0xff);
    // The stencil test always passes, so the depth test decides: fragments that pass add one, and
    // those that fail add one only when rejected fragments are counted too. GL_INCR stops at 255
    // instead of wrapping.
    glStencilOp(GL_KEEP, countRejected_ ? GL_INCR : GL_KEEP, GL_INCR);
}

void FragmentProbe::leave() {
    // Leaves the stencil state alone unless enableCounting() turned it on.
    if (!counting_) return;
    counting_ = false;
    glDisable(GL_STENCIL_TEST);
}

uint64_t FragmentProbe::readCount(uint64_t* blocks) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_STENCIL_TEST);
    // The counts must survive all eight passes, so drawing here may not change them.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    // Bit by bit: the pixels whose stencil has bit b add 2^b to red, which then holds the count.
    for (int b = 0; b < 8; ++b) {
        glStencilFunc(GL_EQUAL, 1 << b, GLuint(1 << b));
        // A count of 5 has bits 0 and 2 set, so additive blending gives 1/255 + 4/255, which reads
        // back as the byte 5.
        glUniform1f(valueLocation_, float(1 << b) / 255.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    pixels_.resize(size_t(width_) * size_t(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    uint64_t sum = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4) sum += pixels_[i];
    if (blocks) {
        *blocks = 0;
        // Charges each 4 by 4 block for 16 pixels at its highest count: a block whose busiest
        // pixel has 3 adds 48. Blocks cut off by the right or top edge are charged in full.
        for (int by = 0; by < height_; by += 4)
            for (int bx = 0; bx < width_; bx += 4) {
                uint8_t most = 0;
                for (int y = by; y < std::min(by + 4, height_); ++y)
                    for (int x = bx; x < std::min(bx + 4, width_); ++x)
                        most = std::max(most, pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4]);
                *blocks += 16u * most;
            }
    }
    return sum;
}

}  // namespace rh::gl
