// The kit player's death and its two-second hand-over to the game.
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_walker.h"
#include "support/engine_fixture.h"

namespace {

// Stands in for the game's side of the hand-over and notes the game time of each call, so tests
// can check both how often and when it came. engine must be set before the first call, because the
// callback dereferences it.
struct RecordingDeathHook : rh::KitPlayerDeathHook {
    std::vector<double> calledAt;
    rh::Engine* engine = nullptr;
    void levelFailDelayElapsed(KitPlayer&) override { calledAt.push_back(engine->gameTime()); }
};

class PlayerDeath : public rh::test::EngineFixture {
protected:
    PlayerDeath() {
        hook->engine = &engine;
        engine.setService<rh::KitPlayerDeathHook>(hook);
        loadScene([this](rh::Scene& s) {
            rh::GameObject& body = s.createObject("Player");
            walker = &body.addComponent<KitWalker>();
            player = &body.addComponent<KitPlayer>();
            fx = &s.createObject("Effects", &body).addComponent<rh::AudioSource>();
            player->otherfx = fx;
            player->die = rh::makeClip("die", 1);
            player->dieDrown = rh::makeClip("drown", 1);
            player->bulletTimeActive = true;
        });
        // The inputs are set after this first frame, so they are non-zero when a test kills the
        // player and a later zero can only come from the death.
        frames(1);
        walker->inputX = 0.7f;
        walker->inputY = -1;
    }
    std::shared_ptr<RecordingDeathHook> hook = std::make_shared<RecordingDeathHook>();
    KitWalker* walker = nullptr;
    KitPlayer* player = nullptr;
    rh::AudioSource* fx = nullptr;
};

TEST_F(PlayerDeath, DeathStopsThePlayerAndTellsTheGameTwoSecondsLater) {
    player->ApplyDamage(99.5f);  // 0.5 left: below 1 is dead
    EXPECT_TRUE(player->dead());
    EXPECT_FALSE(player->bulletTimeActive);
    EXPECT_EQ(walker->inputX, 0.0f);
    EXPECT_EQ(walker->inputY, 0.0f);
    EXPECT_TRUE(walker->cancelSprint);
    EXPECT_EQ(fx->oneShotCount(), 1);
    ASSERT_NE(fx->lastPlayed(), nullptr);
    EXPECT_EQ(fx->lastPlayed()->name, "die");

    const double diedAt = engine.gameTime();
    // The two waits bracket the delay: 1.9 s is still too early, 1.9 + 0.2 = 2.1 s is past it. The
    // tolerance of 0.06 allows for one 0.05 s step.
    advance(1.9, 0.05);
    EXPECT_TRUE(hook->calledAt.empty());
    advance(0.2, 0.05);
    ASSERT_EQ(hook->calledAt.size(), 1u);
    EXPECT_NEAR(hook->calledAt[0] - diedAt, 2.0, 0.06);

    // Dead is dead: more damage starts nothing new.
    player->ApplyDamage(50);
    // Three seconds outlast the two-second delay, so a second hand-over started by the extra
    // damage would show up here.
    advance(3, 0.05);
    EXPECT_EQ(hook->calledAt.size(), 1u);
    EXPECT_EQ(fx->oneShotCount(), 1);
}

TEST_F(PlayerDeath, DrowningPlaysTheDrowningVariant) {
    // The flag has to be set before Die(), which picks the clip by it.
    walker->drowning = true;
    player->Die();
    ASSERT_NE(fx->lastPlayed(), nullptr);
    EXPECT_EQ(fx->lastPlayed()->name, "drown");
}

TEST_F(PlayerDeath, HitsThatLeaveOneOrMorePointsAreSurvived) {
    // 100 - 99 leaves exactly 1, the lowest value that still counts as alive.
    player->ApplyDamage(99);
    EXPECT_FALSE(player->dead());
    EXPECT_EQ(player->hitPoints, 1.0f);
}

TEST_F(PlayerDeath, DelayCountsScaledTime) {
    player->Die();
    // At this scale ten seconds of frames add about a millionth of a second of game time, so the
    // delay hardly moves. Back at scale 1, 2.1 s complete it.
    engine.setTimeScale(0.0000001f);
    advance(10, 0.05);
    EXPECT_TRUE(hook->calledAt.empty());
    engine.setTimeScale(1);
    advance(2.1, 0.05);
    EXPECT_EQ(hook->calledAt.size(), 1u);
}

}  // namespace
