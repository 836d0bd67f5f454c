/*
 * Fits a video picture into the screen and draws it from one texture kept between frames. fitVideo
 * picks the rectangle; draw blackens the whole screen, refreshes the texture if needed and fills
 * that rectangle. The kept size, serial and upload flag describe what the texture holds, so they
 * must change with it. A GL context must be current, and before a successful init draw gives only
 * black.
 */
#include "platform/backend/gl/gl_video.h"

#include <algorithm>

#include "platform/backend/gl/gl_shaders.h"

namespace rh::gl {

FitRect fitVideo(int videoWidth, int videoHeight, int screenWidth, int screenHeight) {
    if (videoWidth <= 0 || videoHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {};
    FitRect r;
    // Compare the aspects without rounding: video w/h against screen w/h.
    if (int64_t(videoWidth) * screenHeight >= int64_t(screenWidth) * videoHeight) {
        r.width = screenWidth;
        // Half the divisor is added to round to nearest: a 1920x1080 video on a 1080x1920 screen
        // gives (1166400 + 960) / 1920 = 608 rows, and y becomes 656.
        r.height = int((int64_t(screenWidth) * videoHeight + videoWidth / 2) / videoWidth);
    } else {
        r.height = screenHeight;
        r.width = int((int64_t(screenHeight) * videoWidth + videoHeight / 2) / videoHeight);
    }
    // Rounding can reach 0 at an extreme aspect, as for 4000x1 on a screen 1000 wide: (1000 +
    // 2000) / 4000 = 0.
    r.width = std::clamp(r.width, 1, screenWidth);
    r.height = std::clamp(r.height, 1, screenHeight);
    r.x = (screenWidth - r.width) / 2;
    r.y = (screenHeight - r.height) / 2;
    return r;
}

bool VideoLayer::init(std::string& error) {
    if (program_) return true;
    program_ = buildProgram(ExtraProgram::Video, error);
    if (!program_) {
        error = "video layer: " + error;
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // No mipmaps are uploaded, and GL's default minifying filter needs them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void VideoLayer::release() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (texture_) glDeleteTextures(1, &texture_);
    program_ = vao_ = texture_ = 0;
    // A texture made by a later init has no storage; size 0 sends the next draw through
    // glTexImage2D.
    textureWidth_ = textureHeight_ = 0;
    uploaded_ = false;
}

void VideoLayer::draw(const VideoFrame& frame, int screenWidth, int screenHeight) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screenWidth, screenHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const FitRect fit = fitVideo(frame.width, frame.height, screenWidth, screenHeight);
    if (!program_ || !frame.pixels || fit.width <= 0) return;

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (!uploaded_ || frame.serial != serial_ || frame.width != textureWidth_ || frame.height != textureHeight_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        if (frame.width != textureWidth_ || frame.height != textureHeight_) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame.width, frame.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels);
            textureWidth_ = frame.width, textureHeight_ = frame.height;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels);
        }
        serial_ = frame.serial;
        uploaded_ = true;
        ++uploads_;
    }
    // These three states stay off after the return, so later drawing that needs them must enable
    // them again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glViewport(fit.x, fit.y, fit.width, fit.height);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glViewport(0, 0, screenWidth, screenHeight);
}

}  // namespace rh::gl
