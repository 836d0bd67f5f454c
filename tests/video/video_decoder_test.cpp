// The splash clips the build makes, decoded as the game decodes them, and the files it must
// refuse without crashing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/backend/video/video_decoder.h"

namespace {

namespace fs = std::filesystem;
using rh::video::VideoDecoder;

// Holds channel sums while meanOf adds up a block, and averages on the 0..255 scale once it
// returns.
struct Mean {
    double r = 0, g = 0, b = 0;
};

// Mean colour of a w x h block at (x, y) from the top-left of an RGBA picture.
Mean meanOf(const uint8_t* rgba, int width, int x, int y, int w, int h) {
    // `width` is the row length of the whole picture, while `w` and `h` describe the block.
    // Nothing is clipped, so the block must lie inside the picture and hold at least one pixel.
    Mean m;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // Rows follow each other without padding, four bytes a pixel: in a picture 100 wide,
            // pixel (2, 1) starts at byte (100 + 2) * 4 = 408. Alpha is skipped.
            const uint8_t* p = rgba + (size_t(j) * size_t(width) + size_t(i)) * 4;
            m.r += p[0], m.g += p[1], m.b += p[2];
        }
    const double n = double(w) * h;
    return {m.r / n, m.g / n, m.b / n};
}

fs::path scratchDir() {
    // The process id keeps test programs running at the same time out of each other's files. Tests
    // within one process share the directory.
    fs::path dir = fs::temp_directory_path() / ("rh_video_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// The parameter is a clip's name without folder or extension.
class SplashClip : public ::testing::TestWithParam<const char*> {};

#ifdef RH_VIDEOS_DIR
TEST_P(SplashClip, DecodesEveryPictureAtItsSizeAndTime) {
    const std::string path = std::string(RH_VIDEOS_DIR) + "/" + GetParam() + ".mp4";
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.open(path, error)) << path << ": " << error;
    EXPECT_EQ(d.width(), RH_SPLASH_WIDTH);
    EXPECT_EQ(d.height(), RH_SPLASH_HEIGHT);
    EXPECT_DOUBLE_EQ(d.frameRate(), RH_SPLASH_FPS);
    EXPECT_NEAR(d.duration(), RH_SPLASH_SECONDS, 0.05);

    const int w = d.width(), h = d.height();
    std::vector<double> times;
    Mean firstCorner, middleCorner, middleCentre;
    // Only End leaves the loop normally. An Error fails the assertion and ends the test, so it
    // cannot loop forever.
    for (;;) {
        const VideoDecoder::Result r = d.next(error);
        if (r == VideoDecoder::Result::End) break;
        ASSERT_EQ(r, VideoDecoder::Result::Frame) << error;
        ASSERT_NE(d.pixels(), nullptr);
        times.push_back(d.frameTime());
        // The time has already been added, so the size is the picture's number counted from 1.
        if (times.size() == 1) firstCorner = meanOf(d.pixels(), w, 0, 0, 64, 64);
        // The centre block spans the middle half of the width and the band from 45% to 55% of the
        // height.
        if (int(times.size()) == RH_SPLASH_FRAMES / 2) {
            middleCorner = meanOf(d.pixels(), w, 0, 0, 64, 64);
            // The name's letters sit in the middle band, white on the water.
            middleCentre = meanOf(d.pixels(), w, w / 4, h * 45 / 100, w / 2, h / 10);
        }
    }
    ASSERT_EQ(int(times.size()), RH_SPLASH_FRAMES);
    EXPECT_EQ(d.framesDecoded(), RH_SPLASH_FRAMES);
    // Times are expected to start at 0 and be evenly spaced: at 25 pictures a second, index 3
    // would be due at 0.12.
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], double(i) / RH_SPLASH_FPS, 1e-3) << "picture " << i;
    // Faded in from black; in the middle the water is blue and the letters brighter than it.
    EXPECT_LT(firstCorner.r + firstCorner.g + firstCorner.b, 30);
    EXPECT_GT(middleCorner.b, middleCorner.r + 40);
    EXPECT_GT(middleCorner.g, middleCorner.r);
    EXPECT_GT(middleCentre.r, middleCorner.r + 40);
    // After the end it stays at the end.
    EXPECT_EQ(d.next(error), VideoDecoder::Result::End);
}

INSTANTIATE_TEST_SUITE_P(StudioClips, SplashClip,
                         ::testing::Values("Zorvan", "Plimtar", "Kestrune", "Varnel", "Oxwend"));

TEST(VideoDecoder, ACutOffClipGivesThePicturesItHoldsThenStopsCleanly) {
    const fs::path dir = scratchDir();
    const fs::path cut = dir / "cut.mp4";
    {
        std::ifstream in(std::string(RH_VIDEOS_DIR) + "/Zorvan.mp4", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        // Makes sure that the third kept below is still more than a thousand bytes.
        ASSERT_GT(bytes.size(), 4000u);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the decoder opens it.
        std::ofstream(cut, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 3));
    }
    VideoDecoder d;
    std::string error;
    // Opening must still work, so what the decoder needs to start has to lie within the first
    // third of the clip.
    ASSERT_TRUE(d.open(cut.string(), error)) << error;
    int pictures = 0;
    // Declared outside the loop so the result that ended it can be examined. Either End or Error
    // is accepted, but an Error must come with a message.
    VideoDecoder::Result r;
    while ((r = d.next(error)) == VideoDecoder::Result::Frame) ++pictures;
    EXPECT_GT(pictures, 0);
    EXPECT_LT(pictures, RH_SPLASH_FRAMES);
    if (r == VideoDecoder::Result::Error) {
        EXPECT_FALSE(error.empty());
    }
    fs::remove_all(dir);
}

TEST(VideoDecoder, OpeningAgainStartsTheNewFileFromItsFirstPicture) {
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.open(std::string(RH_VIDEOS_DIR) + "/Zorvan.mp4", error));
    // Moves the first clip well past its start, so a count or time carried over would show:
    // framesDecoded would be 11 instead of 1.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(d.next(error), VideoDecoder::Result::Frame);
    ASSERT_TRUE(d.open(std::string(RH_VIDEOS_DIR) + "/Oxwend.mp4", error));
    ASSERT_EQ(d.next(error), VideoDecoder::Result::Frame);
    EXPECT_EQ(d.framesDecoded(), 1);
    EXPECT_NEAR(d.frameTime(), 0, 1e-9);
}
#endif

// Small clips kept with the video fuzz target, made with the host's ffmpeg (see fuzz/README.md).
fs::path fuzzClip(const char* relative) {
    const char* source = std::getenv("RH_SOURCE_DIR");
    return fs::path(source ? source : ".") / "fuzz" / relative;
}

TEST(VideoDecoder, APictureThatGrowsMidClipIsDecodedAtItsNewSize) {
    // Two 16x16 pictures, then two 1024x1024 ones of one flat colour (0x2060a0).
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.open(fuzzClip("regressions/video/picture_grows.mp4").string(), error)) << error;
    EXPECT_EQ(d.width(), 16);
    EXPECT_EQ(d.height(), 16);
    std::vector<std::pair<int, int>> sizes;
    VideoDecoder::Result r;
    while ((r = d.next(error)) == VideoDecoder::Result::Frame) {
        sizes.emplace_back(d.width(), d.height());
        ASSERT_NE(d.pixels(), nullptr);
    }
    ASSERT_EQ(r, VideoDecoder::Result::End) << error;
    const std::vector<std::pair<int, int>> expected = {{16, 16}, {16, 16}, {1024, 1024}, {1024, 1024}};
    EXPECT_EQ(sizes, expected);
    // The whole large picture is there: its first and last rows carry the colour.
    for (int y : {0, 1023}) {
        const Mean m = meanOf(d.pixels(), 1024, 0, y, 1024, 1);
        EXPECT_NEAR(m.r, 0x20, 8) << "row " << y;
        EXPECT_NEAR(m.g, 0x60, 8) << "row " << y;
        EXPECT_NEAR(m.b, 0xa0, 8) << "row " << y;
    }
}

TEST(VideoDecoder, APictureWiderThanTheCapIsRefusedWithItsSize) {
    struct Case {
        const char* file;
        int picturesBefore;  // -1: refused at open
    };
    // 4112x16 pictures: from the start, and after two 16x16 ones.
    for (const Case c : {Case{"corpus/video/too_wide.mp4", -1}, Case{"corpus/video/grows_past_cap.mp4", 2}}) {
        SCOPED_TRACE(c.file);
        VideoDecoder d;
        std::string error;
        const bool opened = d.open(fuzzClip(c.file).string(), error);
        const std::string reason = "a picture of 4112x16 is larger than 4096x4096";
        if (c.picturesBefore < 0) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(error, reason);
            continue;
        }
        ASSERT_TRUE(opened) << error;
        for (int i = 0; i < c.picturesBefore; ++i) ASSERT_EQ(d.next(error), VideoDecoder::Result::Frame) << error;
        EXPECT_EQ(d.next(error), VideoDecoder::Result::Error);
        EXPECT_EQ(error, reason);
        // What was shown last stays whole.
        EXPECT_EQ(d.width(), 16);
        EXPECT_EQ(d.height(), 16);
        EXPECT_NE(d.pixels(), nullptr);
    }
}

// Needs no finished clips, so it is built even when RH_VIDEOS_DIR is not defined.
TEST(VideoDecoder, FilesThatAreNotVideosAreRefusedWithAReason) {
    const fs::path dir = scratchDir();
    struct Case {
        const char* name;
        std::string bytes;  // written to the file; "-" leaves it absent
    };
    // The last entry passes its length, 40, because the bytes include zeros and a plain C string
    // would end at the first. Its literal is split after \x20 because the f that follows would
    // otherwise be read as another hex digit.
    const std::vector<Case> cases = {
        {"absent.mp4", "-"},
        {"empty.mp4", ""},
        {"text.mp4", "this is not a video, only some words in a file named like one\n"},
        // An MP4 box header that promises far more than is there.
        {"header.mp4", std::string("\0\0\0\x20" "ftypisom\0\0\x02\0isomiso2avc1mp41" "\0\0\xff\xff" "moov", 40)},
    };
    for (const Case& c : cases) {
        const fs::path p = dir / c.name;
        // An empty string still creates a file, which keeps the empty case apart from the absent
        // one.
        if (c.bytes != "-") std::ofstream(p, std::ios::binary) << c.bytes;
        VideoDecoder d;
        std::string error;
        EXPECT_FALSE(d.open(p.string(), error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_FALSE(d.isOpen()) << c.name;
        // After a failed open, next must report Error and not End, so a caller cannot mistake a
        // refused file for a clip that finished.
        EXPECT_EQ(d.next(error), VideoDecoder::Result::Error) << c.name;
        EXPECT_EQ(d.pixels(), nullptr) << c.name;
    }
    fs::remove_all(dir);
}

}  // namespace
