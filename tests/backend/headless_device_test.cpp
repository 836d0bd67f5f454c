/*
 * Exercises the device services and the frame loop of the headless backend through an Engine. Most
 * tests fetch a service from the engine, call it or change the settings that platform() returns,
 * and then compare the engine's trace and log with exact text. Calls that act on the device are
 * expected to leave a trace line, while plain queries are expected to leave none. The later tests
 * build their own platform or load a small scene, and check how many frames run before the frame
 * limit, the callback or a quit request ends the loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_runner.h"
#include "platform/device/app_info_service.h"
#include "platform/physics/physics_world.h"
#include "platform/device/network_service.h"
#include "platform/device/quality_service.h"
#include "platform/device/screen_service.h"
#include "platform/device/url_service.h"
#include "platform/device/vibration_service.h"
#include "platform/device/video_service.h"
#include "platform/device/web_text_service.h"
#include "support/headless_fixture.h"

using namespace rh;
using rh::test::HeadlessFixture;

namespace {

class HeadlessDeviceTest : public HeadlessFixture {
protected:
    template <class T>
    T& svc() {
        T* s = engine.service<T>();
        if (!s) ADD_FAILURE() << "service not installed";
        return *s;
    }
};

TEST_F(HeadlessDeviceTest, EveryDeviceCallWritesItsTraceLine) {
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // Each call sits in a lambda, so nothing runs while the table is built and the loop can check
    // the calls one at a time.
    const std::vector<Case> cases = {
        {[&] { svc<QualityService>().setQualityLevel(5, false); }, "quality.level(5,false)"},
        {[&] { svc<QualityService>().setQualityLevel(1, true); }, "quality.level(1,true)"},
        {[&] { svc<QualityService>().setVSyncCount(0); }, "quality.vsync(0)"},
        {[&] { svc<QualityService>().setAntiAliasing(1); }, "quality.antiAliasing(1)"},
        {[&] { EXPECT_TRUE(svc<VideoService>().play("Zorvan.mp4")->done); }, "video.play(\"Zorvan.mp4\")"},
        {[&] { svc<VibrationService>().vibrate(); }, "device.vibrate()"},
        {[&] { svc<UrlService>().openUrl("market://details?id=com.reefhunt.game"); },
         "url.open(\"market://details?id=com.reefhunt.game\")"},
        {[&] { svc<WebTextService>().get("https://reefhunt.example/privacy.txt"); },
         "web.get(\"https://reefhunt.example/privacy.txt\")"},
    };
    for (const auto& c : cases) {
        // Clearing first leaves just this call's output to compare, so an extra line fails the
        // test as surely as a missing one.
        engine.trace().clear();
        c.call();
        EXPECT_EQ(engine.trace().lines(), std::vector<std::string>{c.line});
    }
}

TEST_F(HeadlessDeviceTest, QueriesAnswerFromSettingsAtRunTimeAndTraceNothing) {
    // Both references are taken before the settings change below. The second round of reads goes
    // through the same objects, so it passes only if the services look the values up at call time
    // instead of keeping a copy from install.
    auto& screen = svc<ScreenService>();
    auto& net = svc<NetworkService>();
    EXPECT_EQ(screen.width(), 1920);
    EXPECT_EQ(screen.height(), 1080);
    EXPECT_FLOAT_EQ(screen.dpi(), 480.0f);
    EXPECT_EQ(net.reachability(), NetworkService::Reachability::ViaLocalAreaNetwork);

    platform().screenWidth = 800;
    platform().screenHeight = 1280;
    platform().dpi = 160.5f;
    platform().networkReachable = false;
    EXPECT_EQ(screen.width(), 800);
    EXPECT_EQ(screen.height(), 1280);
    EXPECT_FLOAT_EQ(screen.dpi(), 160.5f);
    EXPECT_EQ(net.reachability(), NetworkService::Reachability::NotReachable);

    auto& app = svc<AppInfoService>();
    EXPECT_EQ(app.productName(), "Reef Hunt");
    EXPECT_EQ(app.identifier(), "com.reefhunt.game");
    EXPECT_EQ(app.platform(), "Headless");
    EXPECT_EQ(app.version(), "1.0");
    platform().platform = "Linux";
    EXPECT_EQ(app.platform(), "Linux");

    EXPECT_TRUE(engine.trace().lines().empty());
}

TEST_F(HeadlessDeviceTest, QualityLevelOutsideTheTableIsIgnoredWithOneLogLine) {
    auto& q = svc<QualityService>();
    EXPECT_EQ(q.qualityLevelCount(), 6);
    EXPECT_EQ(q.qualityLevel(), 5);  // the project default

    q.setQualityLevel(3, false);
    EXPECT_EQ(q.qualityLevel(), 3);
    // -1 and 6 lie just outside the valid range 0 to 5, and 99 lies far beyond it. The level was
    // moved to 3 beforehand, so falling back to the default of 5 or clamping to either end would
    // be noticed as well.
    for (int bad : {-1, 6, 99}) {
        engine.log().clear();
        q.setQualityLevel(bad, false);
        EXPECT_EQ(q.qualityLevel(), 3) << bad;
        EXPECT_EQ(logLines(), std::vector<std::string>{"Quality level " + std::to_string(bad) +
                                                       " ignored: the quality table has levels "
                                                       "0 to 5"});
    }
    // 0 is the lowest valid index, which fixes the lower edge right beside the rejected -1.
    q.setQualityLevel(0, true);
    EXPECT_EQ(q.qualityLevel(), 0);

    // Sets known values and then clears the log, so the two negative calls must leave 0 and 1 in
    // place and account for both log lines.
    q.setVSyncCount(0);
    q.setAntiAliasing(1);
    engine.log().clear();
    q.setVSyncCount(-2);
    q.setAntiAliasing(-1);
    EXPECT_EQ(q.vSyncCount(), 0);
    EXPECT_EQ(q.antiAliasing(), 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Vertical-sync count -2 ignored",
                                                    "Anti-aliasing sample count -1 ignored"}));
}

TEST_F(HeadlessDeviceTest, EmptyAddressOrFileIsLoggedAndStillTraced) {
    // An empty argument does not cut the call short: the trace still gets its line, with empty
    // quotes, and the video request comes back already done, so code that waits for it is not left
    // hanging.
    svc<UrlService>().openUrl("");
    EXPECT_TRUE(svc<VideoService>().play("")->done);
    EXPECT_EQ(engine.trace().lines(),
              (std::vector<std::string>{"url.open(\"\")", "video.play(\"\")"}));
    EXPECT_TRUE(logged("url.open: empty address, nothing opened"));
    EXPECT_TRUE(logged("video.play: no file name, nothing played"));
}

TEST_F(HeadlessDeviceTest, ASecondInstallKeepsTheSamePlatform) {
    // The changed dpi marks the existing platform. A second install that built new settings would
    // lose the 320.
    platform().dpi = 320;
    HeadlessPlatform& again = HeadlessPlatform::installServices(engine);
    EXPECT_EQ(&again, &headless());
    EXPECT_FLOAT_EQ(engine.service<ScreenService>()->dpi(), 320.0f);
}

TEST(HeadlessPlatformTest, AChosenPlatformInstallsItsOwnSettingsAndRunsFixedFrames) {
    Engine engine;
    HeadlessOptions options;
    // Four frames of 0.05 s give the 0.2 s of game time expected below.
    options.frameTime = 0.05;
    options.maxFrames = 4;
    options.dataFolder = "/tmp/reefhunt-data";
    HeadlessPlatform platform(options);
    // Set before install, so the screen service has to answer from this platform's settings.
    platform.settings().dpi = 240;
    platform.install(engine);
    EXPECT_EQ(engine.service<HeadlessPlatform>(), &platform);
    EXPECT_FLOAT_EQ(engine.service<ScreenService>()->dpi(), 240.0f);
    EXPECT_EQ(platform.dataFolder(), "/tmp/reefhunt-data");
    EXPECT_EQ(platform.name(), "headless");
    int seen = 0;
    // The callback would allow more frames, since ++seen < 10 still holds at 4, so it is maxFrames
    // that ends this run.
    EXPECT_EQ(platform.run(engine, [&](Engine&) { return ++seen < 10; }), 0);
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(engine.frameCount(), 4);
    EXPECT_NEAR(engine.gameTime(), 0.2, 1e-9);
    // The callback ends the loop as well.
    seen = 0;
    // The callback returns true for 1 < 2 and false for 2 < 2, so it is called twice and the loop
    // ends there.
    HeadlessPlatform(HeadlessOptions{}).run(engine, [&](Engine&) { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
}

TEST(HeadlessPlatformTest, AssetsAreFoundInTheDataFolderAndAMissingOneIsEmpty) {
    HeadlessPlatform platform;
    const std::string path = platform.assetPath("levels.json");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.substr(path.size() - std::string("data/levels.json").size()), "data/levels.json");
    EXPECT_EQ(platform.assetPath("no_such_file.json"), "");
}

// Asks the application to quit in its third frame and counts the quit call-in.
class QuitAfterThree : public Behaviour<QuitAfterThree> {
public:
    void update() override {
        // Tests for equality, so the request is made once even if updates were to go on after it.
        if (++updates == 3) engine().requestQuit();
    }
    void onApplicationQuit() override { ++quits; }
    int updates = 0;
    int quits = 0;
};

TEST_F(HeadlessDeviceTest, RunnerStopsAfterTheFrameThatAskedToQuitAndQuitsOnce) {
    loadScene([](Scene& s) { s.createObject("Q").addComponent<QuitAfterThree>(); });
    auto* q = engine.findObjectOfType<QuitAfterThree>();
    ASSERT_NE(q, nullptr);
    // The limit of 100 lies far beyond the quit frame. A result of 3 shows that the frame which
    // asked to quit is finished and counted, and that no fourth frame starts.
    EXPECT_EQ(HeadlessRunner::runFrames(engine, 100), 3);
    EXPECT_EQ(q->updates, 3);
    EXPECT_EQ(q->quits, 1);
    EXPECT_TRUE(traced("app.quit()"));
}

TEST_F(HeadlessDeviceTest, RunnerRunsEveryFrameWhenNobodyQuits) {
    loadScene([](Scene& s) { s.createObject("Idle"); });
    // Thirty frames of 0.05 s make 1.5 s. The time is compared with a tolerance because 0.05 has
    // no exact binary form and the sum may round.
    EXPECT_EQ(HeadlessRunner::runFrames(engine, 30, 0.05), 30);
    EXPECT_EQ(engine.frameCount(), 30);
    EXPECT_NEAR(engine.gameTime(), 1.5, 1e-9);
}

}  // namespace
