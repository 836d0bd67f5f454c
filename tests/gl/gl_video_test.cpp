// The snapshot's video frame drawn by the GL renderer: over everything, on black, fitted with its
// aspect kept and the right way up; uploaded again only when a new picture comes.
#include <gtest/gtest.h>

#include <vector>

#include "gl/gl_fixture.h"
#include "platform/backend/gl/gl_video.h"

namespace {

using rh::gl::FitRect;
using rh::gl::fitVideo;
using rh::gltest::Rgba;

TEST(GlVideoFit, KeepsTheAspectCentredInTheScreen) {
    struct Case {
        int vw, vh, sw, sh;
        FitRect want;
    };
    const Case cases[] = {
        {1280, 720, 1280, 720, {0, 0, 1280, 720}},
        {1280, 720, 1920, 1080, {0, 0, 1920, 1080}},
        {1280, 720, 800, 600, {0, 75, 800, 450}},     // bars above and below
        {1280, 720, 1080, 1920, {0, 656, 1080, 608}}, // a phone held upright
        {720, 1280, 1280, 720, {437, 0, 405, 720}},   // a tall clip: bars at the sides
        {1280, 720, 1, 1, {0, 0, 1, 1}},
        {0, 720, 1280, 720, {}},
        {1280, 720, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const FitRect r = fitVideo(c.vw, c.vh, c.sw, c.sh);
        EXPECT_EQ(r.x, c.want.x) << c.vw << "x" << c.vh << " on " << c.sw << "x" << c.sh;
        EXPECT_EQ(r.y, c.want.y) << c.vw << "x" << c.vh << " on " << c.sw << "x" << c.sh;
        EXPECT_EQ(r.width, c.want.width) << c.vw << "x" << c.vh << " on " << c.sw << "x" << c.sh;
        EXPECT_EQ(r.height, c.want.height) << c.vw << "x" << c.vh << " on " << c.sw << "x" << c.sh;
    }
}

class GlVideo : public rh::gltest::GlRendererFixture {
protected:
    // A 2 x 2 picture, rows top first: red, green over blue, white.
    std::vector<uint8_t> quadrants = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

    void showPicture(const uint8_t* pixels, int w, int h, uint64_t serial) {
        snapshot.video.active = true;
        snapshot.video.width = w;
        snapshot.video.height = h;
        snapshot.video.pixels = pixels;
        snapshot.video.serial = serial;
    }
    static bool near(Rgba p, int r, int g, int b) {
        return std::abs(p.r - r) < 24 && std::abs(p.g - g) < 24 && std::abs(p.b - b) < 24;
    }
};

TEST_F(GlVideo, CoversTheWorldWithBlackAndThePictureTheRightWayUp) {
    addCamera(rh::kLayerAll, {0, 0, 1, 1});
    addQuad(flat("yellow", {1, 1, 0, 1}), {0, 0, 3}, 0.5f);
    render();
    ASSERT_TRUE(near(pixel(kWidth / 2, kHeight / 2), 255, 255, 0));

    // Square picture on a 160 x 120 screen: 120 x 120 at x 20, black bars either side.
    showPicture(quadrants.data(), 2, 2, 1);
    render();
    EXPECT_TRUE(near(pixel(5, 60), 0, 0, 0));
    EXPECT_TRUE(near(pixel(155, 60), 0, 0, 0));
    EXPECT_TRUE(near(pixel(35, 105), 255, 0, 0));    // top left
    EXPECT_TRUE(near(pixel(125, 105), 0, 255, 0));   // top right
    EXPECT_TRUE(near(pixel(35, 15), 0, 0, 255));     // bottom left
    EXPECT_TRUE(near(pixel(125, 15), 255, 255, 255)); // bottom right

    // Inactive, the frame's pixels are ignored and the world shows again.
    snapshot.video.active = false;
    render();
    EXPECT_TRUE(near(pixel(kWidth / 2, kHeight / 2), 255, 255, 0));
}

TEST_F(GlVideo, NothingUnderAPlayingVideoCanBePicked) {
    addCamera();
    addQuad(flat("yellow", {1, 1, 0, 1}), {0, 0, 3}, 0.5f, rh::kLayerWorld, 5);
    renderPick();
    ASSERT_GT(countId(5), 0);
    showPicture(quadrants.data(), 2, 2, 1);
    renderPick();
    EXPECT_EQ(countId(5), 0);
    snapshot.video.active = false;
    renderPick();
    EXPECT_GT(countId(5), 0);
}

TEST_F(GlVideo, AWidePictureGetsBarsAboveAndBelow) {
    addCamera(rh::kLayerAll, {0, 0, 1, 1});
    const std::vector<uint8_t> red(4 * 1 * 4, 0);
    std::vector<uint8_t> strip = red;
    for (size_t i = 0; i < strip.size(); i += 4) strip[i] = 255, strip[i + 3] = 255;
    showPicture(strip.data(), 4, 1, 1);
    render();
    // 4:1 on 160 x 120 is 160 x 40 in the middle.
    EXPECT_TRUE(near(pixel(80, 60), 255, 0, 0));
    EXPECT_TRUE(near(pixel(80, 42), 255, 0, 0));
    EXPECT_TRUE(near(pixel(80, 20), 0, 0, 0));
    EXPECT_TRUE(near(pixel(80, 100), 0, 0, 0));
}

TEST_F(GlVideo, APictureIsUploadedOnceAndAgainOnlyForANewSerial) {
    rh::gl::VideoLayer layer;
    std::string error;
    ASSERT_TRUE(layer.init(error)) << error;
    rh::VideoFrame frame;
    frame.active = true;
    frame.width = frame.height = 2;
    frame.pixels = quadrants.data();
    frame.serial = 1;
    auto topLeft = [&] {
        std::vector<uint8_t> px(4);
        glReadPixels(30, 90, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return Rgba{px[0], px[1], px[2], px[3]};
    };
    layer.draw(frame, kWidth, kHeight);
    layer.draw(frame, kWidth, kHeight);
    EXPECT_EQ(layer.uploads(), 1u);
    ASSERT_TRUE(near(topLeft(), 255, 0, 0));

    // New pixels under the same serial are not looked at; a new serial sends them.
    std::vector<uint8_t> green(16, 0);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = 255, green[i + 3] = 255;
    frame.pixels = green.data();
    layer.draw(frame, kWidth, kHeight);
    EXPECT_EQ(layer.uploads(), 1u);
    EXPECT_TRUE(near(topLeft(), 255, 0, 0));
    frame.serial = 2;
    layer.draw(frame, kWidth, kHeight);
    EXPECT_EQ(layer.uploads(), 2u);
    EXPECT_TRUE(near(topLeft(), 0, 255, 0));
    layer.release();
}

}  // namespace
