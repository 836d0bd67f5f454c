// What the debug overlay is handed: the ring of real frame times in order, the counts as the
// engine has them, and only the latest lines of the trace and the log.
#include <gtest/gtest.h>

#include "platform/core/debug_snapshot.h"
#include "support/engine_fixture.h"

namespace {

class Waiter : public rh::Behaviour<Waiter> {
public:
    void start() override { startRoutine(wait()); }
    rh::Routine wait() { co_await rh::waitSeconds(100); }
};

class DebugSnapshotTest : public rh::test::EngineFixture {};

TEST_F(DebugSnapshotTest, FrameTimesRunOldestFirstAndTheRingWrapsAt240) {
    rh::DebugSnapshot d;
    std::vector<float> times;
    d.frameTimes(times);
    EXPECT_TRUE(times.empty());
    EXPECT_EQ(d.meanFrameMs(), 0);

    // Frames of 1..300 ms; the cap (a third of a second) never bites.
    for (int i = 1; i <= 300; ++i) {
        engine.frame(i / 1000.0);
        rh::collectDebugSnapshot(engine, d);
        if (i == 3) {
            d.frameTimes(times);
            ASSERT_EQ(times.size(), 3u);
            EXPECT_NEAR(times[0], 1, 1e-3f);
            EXPECT_NEAR(times[2], 3, 1e-3f);
            EXPECT_NEAR(d.meanFrameMs(), 2, 1e-3f);
        }
    }
    d.frameTimes(times);
    ASSERT_EQ(times.size(), size_t(rh::DebugSnapshot::kFrameHistory));
    EXPECT_NEAR(times.front(), 61, 1e-3f) << "the oldest of the last 240";
    EXPECT_NEAR(times.back(), 300, 1e-3f);
    EXPECT_NEAR(d.lastFrameMs(), 300, 1e-3f);
    EXPECT_NEAR(d.worstFrameMs(), 300, 1e-3f);
    EXPECT_NEAR(d.meanFrameMs(), (61 + 300) / 2.0f, 1e-2f);
    EXPECT_EQ(d.frame, engine.frameCount());
}

TEST_F(DebugSnapshotTest, CountsTimeScaleSceneAndTheLatestLines) {
    loadScene([](rh::Scene& s) {
        s.createObject("a").addComponent<Waiter>();
        s.createObject("b");
    }, "Reef");
    engine.setTimeScale(0.25f);
    frames(1);
    for (int i = 0; i < 25; ++i) engine.log().write("log " + std::to_string(i));
    engine.trace().write("device.vibrate()");

    rh::DebugSnapshot d;
    rh::collectDebugSnapshot(engine, d);
    EXPECT_EQ(d.liveObjects, engine.liveObjectCount());
    EXPECT_GE(d.liveObjects, 2u);
    EXPECT_EQ(d.runningRoutines, 1u);
    EXPECT_EQ(d.timeScale, 0.25f);
    EXPECT_EQ(d.scene, "Reef");
    ASSERT_EQ(d.log.size(), rh::DebugSnapshot::kLines);
    EXPECT_EQ(d.log.front(), "log 5");
    EXPECT_EQ(d.log.back(), "log 24");
    EXPECT_EQ(d.trace, std::vector<std::string>{"device.vibrate()"});

    // Collected again, the lines follow the log rather than piling up.
    engine.log().write("log 25");
    rh::collectDebugSnapshot(engine, d);
    ASSERT_EQ(d.log.size(), rh::DebugSnapshot::kLines);
    EXPECT_EQ(d.log.front(), "log 6");
    EXPECT_EQ(d.log.back(), "log 25");
}

}  // namespace
