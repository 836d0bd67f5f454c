// The desktop's video playback against the frame loop: pictures follow real time by their
// timestamps, the end completes the request, a new press or finger cancels it and is kept from
// the game, and files that cannot play are one log line and a finished request.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/desktop/desktop_video.h"
#include "platform/render/render_world.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using rh::Key;
using rh::RawInputState;
using rh::TouchPhase;
using rh::desktop::DesktopVideo;

// Drives a DesktopVideo by hand in place of the frame loop: play() starts a clip, filterInput()
// stands for one frame's input and advance() for its real time. The tests then read the request,
// the picture held by the engine's RenderWorld and the log. File names become paths through
// locate(), where an empty result means there is no such file. Tests that need the game's own
// clips are built when RH_VIDEOS_DIR is defined; the others use a broken file or small clips found
// through RH_SOURCE_DIR.
class DesktopVideoTest : public rh::test::EngineFixture {
protected:
    DesktopVideoTest() : video(engine, [this](const std::string& file) { return locate(file); }) {}

    std::string locate(const std::string& file) {
        if (file == "Broken.mp4") {
            const fs::path p = fs::temp_directory_path() / "rh_desktop_video_broken.mp4";
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before play() can open its path.
            std::ofstream(p, std::ios::binary) << "not a video at all";
            return p.string();
        }
        // Small hostile clips kept with the video fuzz target.
        const char* source = std::getenv("RH_SOURCE_DIR");
        // The variable may be unset, and a path cannot be built from a null pointer; without it
        // the name falls through to the lookup below.
        if (file == "Grows.mp4" && source) return fs::path(source) / "fuzz/regressions/video/picture_grows.mp4";
        if (file == "GrowsPastCap.mp4" && source) return fs::path(source) / "fuzz/corpus/video/grows_past_cap.mp4";
#ifdef RH_VIDEOS_DIR
        const fs::path p = fs::path(RH_VIDEOS_DIR) / file;
        if (fs::exists(p)) return p.string();
#endif
        return {};
    }

    const rh::VideoFrame& onScreen() { return rh::RenderWorld::of(engine).video(); }
    int videoLogLines() const {
        int n = 0;
        for (const std::string& l : logLines()) n += l.rfind("Video: ", 0) == 0;
        return n;
    }

    DesktopVideo video;
    // filterInput() edits this in place, so a key it has taken away must be set again to stand for
    // one still held on the next frame.
    RawInputState raw;
};

#ifdef RH_VIDEOS_DIR
// The expected counts fit a clip of 3 seconds: in steps of 0.5 the pictures at 0, 0.5, 1, 1.5, 2
// and 2.5 are shown and the sixth step reaches the end; in steps of 1/20 the same sum gives 60.
TEST_F(DesktopVideoTest, PicturesFollowRealTimeAndTheEndCompletesTheRequest) {
    struct Case {
        double step;       // seconds of real time per frame
        int pictures;      // pictures that reach the screen
    };
    // Faster than the clip every picture shows; slower, the late ones are skipped.
    for (const Case c : {Case{1.0 / 60, RH_SPLASH_FRAMES}, Case{1.0 / 20, 60}, Case{0.5, 6}}) {
        SCOPED_TRACE(c.step);
        auto request = video.play("Zorvan.mp4");
        ASSERT_FALSE(request->done) << request->error;
        EXPECT_TRUE(traced("video.play(\"Zorvan.mp4\")"));
        ASSERT_TRUE(onScreen().active);
        EXPECT_EQ(onScreen().width, RH_SPLASH_WIDTH);
        EXPECT_EQ(onScreen().height, RH_SPLASH_HEIGHT);
        EXPECT_NE(onScreen().pixels, nullptr);
        uint64_t serial = onScreen().serial;
        int steps = 0;
        while (!request->done && steps < 1000) {
            video.advance(c.step);
            ++steps;
            if (request->done) break;
            // The picture on screen is the one whose time has come, never a later one.
            const double due = std::floor(video.clock() * RH_SPLASH_FPS + 1e-6) / RH_SPLASH_FPS;
            // The due time is the clock rounded down to the start of a picture: at 25 pictures a
            // second, say, a clock of 0.05 gives floor(1.25) / 25 = 0.04. The added 1e-6 keeps a
            // clock summed to a hair under a picture's time from falling back to the picture
            // before.
            EXPECT_NEAR(video.shownTime(), due, 1e-3) << "at " << video.clock();
            EXPECT_GE(onScreen().serial, serial);
            serial = onScreen().serial;
        }
        // The end is noticed on a whole step, so the total may miss the clip's length by up to
        // half a step, 0.25 seconds at the slowest pace.
        EXPECT_NEAR(steps * c.step, RH_SPLASH_SECONDS, c.step / 2 + 1e-6);
        EXPECT_FALSE(request->cancelled);
        EXPECT_EQ(request->error, "");
        EXPECT_EQ(video.picturesShown(), c.pictures);
        EXPECT_FALSE(onScreen().active);
        EXPECT_FALSE(video.playing());
    }
    EXPECT_EQ(videoLogLines(), 0);
}

TEST_F(DesktopVideoTest, ANewPressOrFingerCancelsTheClipAndNeverReachesTheGame) {
    struct Case {
        const char* what;
        std::function<void(RawInputState&, bool down)> apply;
        std::function<bool(const RawInputState&)> seen;  // what the game would read
    };
    auto keyCase = [](const char* what, Key k) {
        return Case{what, [k](RawInputState& r, bool down) { r.setKey(k, down); },
                    [k](const RawInputState& r) { return r.key(k); }};
    };
    // The finger's state sits behind a shared_ptr because the vector copies its cases and a lambda
    // that is not mutable cannot change a captured bool. Calls with down as true, true, false,
    // false give Began, Stationary, Ended and then no touch.
    const std::vector<Case> cases = {
        keyCase("a key", Key::Space),
        keyCase("the back key", Key::Escape),
        keyCase("a mouse click", Key::Mouse0),
        keyCase("a pad button", Key::JoystickButton0),
        {"a finger",
         [wasDown = std::make_shared<bool>(false)](RawInputState& r, bool down) {
             // Down, then held, then lifted on the frame after it is let go.
             if (down) {
                 r.touchCount = 1;
                 r.touches[0] = {7, *wasDown ? TouchPhase::Stationary : TouchPhase::Began, {100, 100}};
             } else if (*wasDown) {
                 r.touchCount = 1;
                 r.touches[0] = {7, TouchPhase::Ended, {100, 100}};
             } else {
                 r.touchCount = 0;
             }
             *wasDown = down;
         },
         [](const RawInputState& r) { return r.touchCount > 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = video.play("Plimtar.mp4");
        ASSERT_FALSE(request->done);
        RawInputState r;
        video.filterInput(r);
        video.advance(0.5);
        ASSERT_FALSE(request->done);

        c.apply(r, true);
        // filterInput() alone ends the clip, on the very frame of the press; no advance() is
        // needed.
        video.filterInput(r);
        EXPECT_TRUE(request->done);
        EXPECT_TRUE(request->cancelled);
        EXPECT_EQ(request->error, "");
        EXPECT_FALSE(onScreen().active);
        EXPECT_FALSE(c.seen(r)) << "the press that ended the clip reached the game";

        // Still held on the next frames, still the clip's; the lift is not a tap either.
        RawInputState held;
        c.apply(held, true);
        video.filterInput(held);
        EXPECT_FALSE(c.seen(held));
        RawInputState lifted;
        c.apply(lifted, false);
        // For a finger this frame still carries one touch, in phase Ended, and it has to be held
        // back although the clip is already over.
        video.filterInput(lifted);
        EXPECT_FALSE(c.seen(lifted));
        RawInputState idle;
        c.apply(idle, false);
        video.filterInput(idle);

        // With no clip playing the next press is the game's again.
        RawInputState again;
        c.apply(again, true);
        video.filterInput(again);
        EXPECT_TRUE(c.seen(again));
        RawInputState after;
        c.apply(after, false);
        video.filterInput(after);
        // A lifted finger takes two frames, Ended and then gone, so this second call leaves
        // nothing down when the next case starts its clip.
        c.apply(after, false);
        video.filterInput(after);
    }
}

TEST_F(DesktopVideoTest, AKeyAlreadyHeldWhenTheClipStartsNeitherEndsItNorReachesTheGame) {
    raw.setKey(Key::W, true);
    video.filterInput(raw);
    ASSERT_TRUE(raw.key(Key::W));
    auto request = video.play("Kestrune.mp4");
    raw.setKey(Key::W, true);
    video.filterInput(raw);
    video.advance(1.0);
    EXPECT_FALSE(request->done);
    EXPECT_FALSE(raw.key(Key::W));
    // A second key is a new press and ends the clip.
    raw.setKey(Key::W, true);
    // W was already down, so Return is the one new key in this frame and must be what cancels.
    raw.setKey(Key::Return, true);
    video.filterInput(raw);
    EXPECT_TRUE(request->cancelled);
}

TEST_F(DesktopVideoTest, PlayingAgainCancelsTheClipStillPlaying) {
    auto first = video.play("Varnel.mp4");
    video.advance(1.0);
    auto second = video.play("Oxwend.mp4");
    EXPECT_TRUE(first->done);
    EXPECT_TRUE(first->cancelled);
    EXPECT_FALSE(second->done);
    EXPECT_NEAR(video.clock(), 0, 1e-9);
    EXPECT_TRUE(onScreen().active);
}
#endif

TEST_F(DesktopVideoTest, APictureThatGrowsMidClipReachesTheScreenWholeAtItsNewSize) {
    // 10 pictures a second: two 16x16, then two 1024x1024 of one colour (0x2060a0).
    auto request = video.play("Grows.mp4");
    ASSERT_FALSE(request->done) << request->error;
    // play() has already shown the first picture, so its width is recorded before the first step;
    // each step of 0.1 seconds then brings the next picture.
    std::vector<int> widths = {onScreen().width};
    while (!request->done && widths.size() < 10) {
        video.advance(0.1);
        if (request->done) break;
        const rh::VideoFrame& f = onScreen();
        ASSERT_NE(f.pixels, nullptr);
        widths.push_back(f.width);
        EXPECT_EQ(f.height, f.width);
        if (f.width == 1024) {
            // The renderer uploads width x height x 4 bytes from here: the last pixel is the clip's.
            const uint8_t* last = f.pixels + (size_t(1024) * 1024 - 1) * 4;
            // Decoded colours are near rather than exact, hence the 8 either way. Finding 0x20
            // first and 0xa0 third also fixes the byte order: with the two swapped, both checks
            // fail.
            EXPECT_NEAR(last[0], 0x20, 8);
            EXPECT_NEAR(last[2], 0xa0, 8);
        }
    }
    EXPECT_EQ(widths, (std::vector<int>{16, 16, 1024, 1024}));
    EXPECT_TRUE(request->done);
    EXPECT_EQ(request->error, "");
    EXPECT_EQ(videoLogLines(), 0);
}

TEST_F(DesktopVideoTest, APicturePastTheSizeCapStopsTheClipWithOneLogLine) {
    auto request = video.play("GrowsPastCap.mp4");
    ASSERT_FALSE(request->done) << request->error;
    for (int i = 0; i < 10 && !request->done; ++i) video.advance(0.1);
    EXPECT_TRUE(request->done);
    EXPECT_FALSE(request->cancelled);
    // 4112x16 is just 65792 pixels, so the cap applies to each side and not to the area.
    EXPECT_EQ(request->error, "a picture of 4112x16 is larger than 4096x4096");
    EXPECT_EQ(videoLogLines(), 1);
    EXPECT_EQ(logLines().back(), "Video: GrowsPastCap.mp4 stopped at 100 ms (" + request->error + ")");
    EXPECT_FALSE(onScreen().active);
}

TEST_F(DesktopVideoTest, ARunThatDoesNotAskForVideoGetsEachRequestDoneAtOnce) {
    bool plays = false;
    // The last argument is asked at each play() and not once at construction: it captures plays by
    // reference, and the change made further down takes effect on this same object.
    DesktopVideo scripted(engine, [this](const std::string& file) { return locate(file); }, [&] { return plays; });
    auto skipped = scripted.play("Zorvan.mp4");
    EXPECT_TRUE(traced("video.play(\"Zorvan.mp4\")"));
    EXPECT_TRUE(skipped->done);
    EXPECT_FALSE(skipped->cancelled);
    EXPECT_FALSE(onScreen().active);
#ifdef RH_VIDEOS_DIR
    plays = true;
    // The returned request is dropped at the end of this statement, and the clip stays on screen
    // without it.
    EXPECT_FALSE(scripted.play("Zorvan.mp4")->done);
    EXPECT_TRUE(onScreen().active);
#endif
}

TEST_F(DesktopVideoTest, AFileThatCannotPlayIsOneLogLineAndADoneRequest) {
    struct Case {
        const char* file;
        const char* logStart;
    };
    for (const Case c : {Case{"Nope.mp4", "Video: Nope.mp4 not played (no such file)"},
                         Case{"Broken.mp4", "Video: Broken.mp4 not played ("},
                         Case{"", "Video: (no name) not played (no file name)"}}) {
        SCOPED_TRACE(c.file);
        // The log keeps growing over the three cases, so one new line is measured against the
        // count so far.
        const int before = videoLogLines();
        auto request = video.play(c.file);
        EXPECT_TRUE(traced(rh::formatTraceCall("video.play", {std::string(c.file)})));
        EXPECT_TRUE(request->done);
        EXPECT_FALSE(request->cancelled);
        EXPECT_FALSE(request->error.empty());
        EXPECT_EQ(videoLogLines(), before + 1);
        EXPECT_EQ(logLines().back().rfind(c.logStart, 0), 0u) << logLines().back();
        EXPECT_FALSE(onScreen().active);
        EXPECT_FALSE(video.playing());
        // Input goes to the game as if nothing had been asked.
        RawInputState r;
        r.setKey(Key::Space, true);
        video.filterInput(r);
        EXPECT_TRUE(r.key(Key::Space));
        r.setKey(Key::Space, false);
        video.filterInput(r);
    }
}

}  // namespace
