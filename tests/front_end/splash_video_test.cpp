/*
 * Checks that the splash component plays at most one video, chosen by its flags, and then loads
 * the next scene. Each case builds a new splash scene with some flags set, runs one frame and
 * compares the whole trace, so an extra video or a wrong order fails. With no flag set the video
 * is skipped and the load still happens.
 */
#include "front_end/splash_video.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_fixture.h"

namespace {

class SplashTest : public rh::test::HeadlessFixture {
protected:
    // The order matters: the splash loads scene 1 by index, and that has to be MainMenu,
    // registered second after Boot at 0.
    SplashTest() {
        engine.registerScene("Boot", [](rh::Scene&) {});
        engine.registerScene("MainMenu", [](rh::Scene&) {});
    }

    // Runs the splash scene's first frame with the given flags set.
    void runSplash(std::vector<bool SplashVideo::*> flags) {
        loadScene(
            [flags](rh::Scene& s) {
                auto& splash = s.createObject("Splash").addComponent<SplashVideo>();
                // Flags are set while the scene is built, before the first frame acts on them.
                for (auto flag : flags) splash.*flag = true;
            },
            "Splash");
        // Drops what loading the splash scene traced, leaving just the lines of its first frame.
        engine.trace().clear();
        frames(1);
    }
};

TEST_F(SplashTest, FirstSetFlagPicksTheOnlyVideoThenTheNextSceneLoads) {
    struct Case {
        std::vector<bool SplashVideo::*> flags;
        std::vector<std::string> trace;
    };
    // In the last three cases the winning flag is listed last. Plain bools do not remember the
    // order they were set in, so the component's own ranking decides.
    const Case cases[] = {
        {{}, {"scene.load(1)"}},
        {{&SplashVideo::zorvanSplash}, {"video.play(\"Zorvan.mp4\")", "scene.load(1)"}},
        {{&SplashVideo::plimtarSplash}, {"video.play(\"Plimtar.mp4\")", "scene.load(1)"}},
        {{&SplashVideo::kestruneSplash}, {"video.play(\"Kestrune.mp4\")", "scene.load(1)"}},
        {{&SplashVideo::varnelSplash}, {"video.play(\"Varnel.mp4\")", "scene.load(1)"}},
        {{&SplashVideo::oxwendSplash}, {"video.play(\"Oxwend.mp4\")", "scene.load(1)"}},
        {{&SplashVideo::varnelSplash, &SplashVideo::plimtarSplash},
         {"video.play(\"Plimtar.mp4\")", "scene.load(1)"}},
        {{&SplashVideo::oxwendSplash, &SplashVideo::kestruneSplash, &SplashVideo::zorvanSplash},
         {"video.play(\"Zorvan.mp4\")", "scene.load(1)"}},
        {{&SplashVideo::oxwendSplash, &SplashVideo::varnelSplash},
         {"video.play(\"Varnel.mp4\")", "scene.load(1)"}},
    };
    for (const Case& c : cases) {
        runSplash(c.flags);
        EXPECT_EQ(engine.trace().lines(), c.trace) << c.trace.front();
        EXPECT_EQ(engine.activeScene()->name(), "MainMenu");
    }
}

TEST_F(SplashTest, FlagsAreReachableByName) {
    SplashVideo* splash = nullptr;
    loadScene([&](rh::Scene& s) {
        splash = &s.createObject("Splash").addComponent<SplashVideo>();
    });
    const rh::FieldBinding* f = splash->bindings().findField("kestruneSplash");
    ASSERT_NE(f, nullptr);
    // Set through the binding and read back through chosenVideo, with no frame run, so the name
    // lookup is tested apart from playback.
    f->set(*splash, true);
    EXPECT_STREQ(splash->chosenVideo(), "Kestrune.mp4");
}

}  // namespace
