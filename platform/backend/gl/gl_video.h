#pragma once
// The full-screen video layer: a snapshot's video frame drawn over everything else, on black,
// as large as the screen allows with its aspect kept. The picture is uploaded into one texture
// only when the frame's serial moves, so a 30 fps clip on a 60 Hz screen uploads every other
// frame.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>

#include "platform/render/render_snapshot.h"

namespace rh::gl {

struct FitRect {
    int x = 0, y = 0, width = 0, height = 0;  // framebuffer pixels, origin bottom-left
};

// Centred and as large as fits: bars above and below a wide picture on a tall screen, at the
// sides of a tall one. Empty when either size is not positive.
FitRect fitVideo(int videoWidth, int videoHeight, int screenWidth, int screenHeight);

class VideoLayer {
public:
    // Compiles the program; false with the reason.
    bool init(std::string& error);
    void release();
    // Covers the bound framebuffer (screenWidth x screenHeight) with black and the picture.
    // A frame without pixels or with a bad size draws the black alone.
    void draw(const VideoFrame& frame, int screenWidth, int screenHeight);
    // Texture uploads so far, to see that an unchanged frame is not sent again.
    uint64_t uploads() const { return uploads_; }

private:
    GLuint program_ = 0, vao_ = 0, texture_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
    uint64_t serial_ = 0;
    bool uploaded_ = false;
    uint64_t uploads_ = 0;
};

}  // namespace rh::gl
