/*
 * Drives an Animation component through fixed 0.1 s frames and checks the clip clocks, weights and
 * events that result. The shared fixture loads one fish with four clips, one for each wrap mode,
 * and nothing playing, so a test starts the clips it needs. Two behaviours on the same fish
 * publish operations by name, and animation events reach them through those names. Clip time
 * follows frame time multiplied by the time scale and the clip's speed, which is where most
 * expected numbers come from. The last test builds its own scenes to cover automatic play.
 */
#include "platform/anim/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace rh;
using rh::test::EngineFixture;

namespace {

// Receives animation events.
class Fin : public Behaviour<Fin> {
public:
    // Keeps the calls in order and with their arguments, so a test can check sequence and repeats
    // and not just that something arrived.
    std::vector<std::string> calls;
    void kick() { calls.push_back("kick"); }
    void splash(int n) { calls.push_back("splash " + std::to_string(n)); }
    static void bind(Binder<Fin>& b) { b.op("kick", &Fin::kick).op("splash", &Fin::splash); }
};

// Publishes the same kick as Fin, so one event has two receivers on the object and both must get
// it.
class Tail : public Behaviour<Tail> {
public:
    int kicks = 0;
    void kick() { ++kicks; }
    static void bind(Binder<Tail>& b) { b.op("kick", &Tail::kick); }
};

class AnimationTest : public EngineFixture {
protected:
    // Automatic play is off so that tests begin from a stopped component. The bite clip names no
    // wrap mode and plays once. The pointers are looked up after loading and belong to the scene.
    void SetUp() override {
        loadScene([](Scene& s) {
            auto& fish = s.createObject("Fish");
            auto& a = fish.addComponent<Animation>();
            a.playAutomatically = false;
            a.addClip("swim", 1, WrapMode::Loop);
            a.addClip("bite", 0.5f);
            a.addClip("die", 2, WrapMode::ClampForever);
            a.addClip("sway", 1, WrapMode::PingPong);
            fish.addComponent<Fin>();
            fish.addComponent<Tail>();
        });
        fish = engine.find("Fish");
        anim = fish->getComponent<Animation>();
        fin = fish->getComponent<Fin>();
    }
    GameObject* fish = nullptr;
    Animation* anim = nullptr;
    Fin* fin = nullptr;
};

TEST_F(AnimationTest, PlayStopsOthersAndRestartsOnlyAStoppedClip) {
    ASSERT_TRUE(anim->play("swim"));
    frames(4, 0.1);
    EXPECT_NEAR(anim->state("swim")->time, 0.4f, 1e-5);
    EXPECT_TRUE(anim->play("swim"));  // already playing: keeps its place
    EXPECT_NEAR(anim->state("swim")->time, 0.4f, 1e-5);

    // Playing another clip stops swim and also rewinds it, so it would start again from 0 and not
    // from 0.4.
    anim->play("bite");
    EXPECT_FALSE(anim->isPlaying("swim"));
    EXPECT_FLOAT_EQ(anim->state("swim")->time, 0);
    EXPECT_FLOAT_EQ((*anim)["bite"]->weight, 1);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    anim->play("swim");
    EXPECT_FLOAT_EQ(anim->state("swim")->time, 0);

    // An unknown name returns false and logs, and the clip already playing is left alone.
    EXPECT_FALSE(anim->play("fly"));
    EXPECT_TRUE(logged("Animation Fish: no clip fly"));
    EXPECT_TRUE(anim->isPlaying("swim"));
}

struct WrapCase {
    const char* clip;
    float after;  // seconds of 0.1 s frames
    bool playing;
    float time;
};

class AnimationWrap : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrap, EndsWrapsHoldsOrBounces) {
    const WrapCase& c = GetParam();
    anim->play(c.clip);
    // Adding 0.5 before the cast rounds to the nearest frame count. Without it a product just
    // below a whole number, such as 22.99 for 2.3 s, would lose a frame.
    frames(static_cast<int>(c.after * 10 + 0.5f), 0.1);
    EXPECT_EQ(anim->isPlaying(c.clip), c.playing);
    EXPECT_NEAR(anim->state(c.clip)->time, c.time, 1e-4);
}

// Past the end each mode differs. The one-second loop at 2.3 s has 0.3 s of its third pass behind
// it. The ping-pong clip at 1.5 s is on its way back at 0.5, and at 2.2 s it is 0.2 into a new
// upward run.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationWrap,
    ::testing::Values(WrapCase{"bite", 0.3f, true, 0.3f},
                      WrapCase{"bite", 0.6f, false, 0},  // Once: stops, rewound
                      WrapCase{"swim", 2.3f, true, 0.3f},
                      WrapCase{"die", 2.5f, true, 2},  // held on its last frame
                      WrapCase{"sway", 1.5f, true, 0.5f}, WrapCase{"sway", 2.2f, true, 0.2f}));

TEST_F(AnimationTest, SpeedAndTimeScaleMoveTheClock) {
    anim->state("swim")->speed = 0.5f;
    anim->play("swim");
    engine.setTimeScale(0.5f);
    // Four frames of 0.1 s at time scale 0.5 and clip speed 0.5 move the clip by 0.1 s.
    frames(4, 0.1);
    EXPECT_NEAR(anim->state("swim")->time, 0.1f, 1e-5);
    engine.setTimeScale(0);
    frames(4, 0.1);
    EXPECT_NEAR(anim->state("swim")->time, 0.1f, 1e-5);
}

TEST_F(AnimationTest, NormalizedTimeAndRewind) {
    anim->play("die");
    AnimationState& die = *anim->state("die");
    // On the two-second clip 0.75 means 1.5 s. Two more frames bring it to 1.7 s, which is 0.85 of
    // the length.
    die.setNormalizedTime(0.75f);
    EXPECT_FLOAT_EQ(die.time, 1.5f);
    frames(2, 0.1);
    EXPECT_NEAR(die.normalizedTime(), 0.85f, 1e-5);
    anim->rewind("die");
    EXPECT_FLOAT_EQ(die.time, 0);
    EXPECT_TRUE(anim->isPlaying("die"));  // rewinding does not stop

    anim->crossFade("swim", 0.5f);
    frames(2, 0.1);
    // Without a name, rewind resets every clip: both the one fading in and the one fading out go
    // back to 0.
    anim->rewind();
    EXPECT_FLOAT_EQ(anim->state("swim")->time, 0);
    EXPECT_FLOAT_EQ(die.time, 0);
}

TEST_F(AnimationTest, CrossFadeRampsWeightsAndStopsTheFadedClip) {
    anim->play("swim");
    frames(3, 0.1);
    anim->crossFade("die", 0.5f);
    AnimationState& swim = *anim->state("swim");
    AnimationState& die = *anim->state("die");
    EXPECT_TRUE(die.enabled);
    EXPECT_FLOAT_EQ(die.weight, 0);
    EXPECT_FLOAT_EQ(die.time, 0);
    // Two of the five frames of the fade are done, so the weights are 0.4 in and 0.6 out. They add
    // up to 1.
    frames(2, 0.1);
    EXPECT_NEAR(swim.weight, 0.6f, 1e-5);
    EXPECT_NEAR(die.weight, 0.4f, 1e-5);
    EXPECT_NEAR(swim.time, 0.5f, 1e-5);  // the fading clip keeps moving
    // The fade is complete after 0.5 s. The old clip must be disabled and not merely left at zero
    // weight.
    frames(3, 0.1);
    EXPECT_FALSE(swim.enabled);
    EXPECT_FLOAT_EQ(swim.weight, 0);
    EXPECT_FLOAT_EQ(die.weight, 1);
    EXPECT_NEAR(die.time, 0.5f, 1e-5);

    anim->crossFade("die", 0.5f);  // already in: nothing restarts
    EXPECT_NEAR(die.time, 0.5f, 1e-5);
    anim->crossFade("bite", 0);  // no fade: a plain play
    EXPECT_FALSE(die.enabled);
    EXPECT_FLOAT_EQ(anim->state("bite")->weight, 1);
}

// The events are added out of time order but fire by clip time. The one at 0 goes off as play
// begins, the one at 0.25 in the third frame (0.2 to 0.3), and the one at 0.5 even though the clip
// stops and rewinds at that moment.
TEST_F(AnimationTest, EventsReachEveryPublisherOnceWhenPassed) {
    anim->addEvent("bite", 0.25f, "kick");
    anim->addEvent("bite", 0.5f, "splash", 3);  // at the very end of a Once clip
    anim->addEvent("bite", 0, "splash", 0);     // at the start
    anim->play("bite");
    frames(2, 0.1);
    EXPECT_EQ(fin->calls, std::vector<std::string>{"splash 0"});
    frames(1, 0.1);
    EXPECT_EQ(fin->calls, (std::vector<std::string>{"splash 0", "kick"}));
    EXPECT_EQ(fish->getComponent<Tail>()->kicks, 1);
    frames(5, 0.1);
    EXPECT_EQ(fin->calls, (std::vector<std::string>{"splash 0", "kick", "splash 3"}));
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, LoopingEventsFireEveryPassEvenInOneLongFrame) {
    anim->addEvent("swim", 0.5f, "kick");
    anim->play("swim");
    frames(26, 0.1);  // passes 0.5, 1.5 and 2.5
    EXPECT_EQ(fin->calls.size(), 3u);
    engine.setTimeScale(10);
    // From 0.6 to 3.6 the clock crosses 1.5, 2.5 and 3.5. Firing has to count whole passes,
    // because comparing only the start and end positions within the clip would find no crossing.
    frames(1, 0.3);  // 3 s in one frame, 0.6 to 3.6: three more passes
    EXPECT_EQ(fin->calls.size(), 6u);
}

TEST_F(AnimationTest, PingPongAndHeldClipsFireEachPositionOnce) {
    anim->addEvent("sway", 1, "kick");  // the turning point
    anim->addEvent("die", 2, "kick");   // the held last frame
    anim->play("sway");
    // In 2.5 s the clip reaches its turning point once, at 1 s; the next turn would come at 3 s.
    // Touching the end and turning back must not count as two passes.
    frames(25, 0.1);  // up to the turn at 1, back to 0, up again to 0.5
    EXPECT_EQ(fin->calls.size(), 1u);
    anim->play("die");
    // The clip reaches its end at 2 s and is held there for another second, sitting on the event's
    // position without firing it again.
    frames(30, 0.1);
    EXPECT_EQ(fin->calls.size(), 2u);
}

TEST_F(AnimationTest, EventWithoutAReceiverLogsOnceAndReceiverMayChangeClips) {
    anim->addEvent("swim", 0.2f, "missing");
    anim->play("swim");
    // The event is passed at 0.2, 1.2 and 2.2 s, but the log entry must appear only once.
    frames(25, 0.1);
    EXPECT_EQ(loggedCount("Animation Fish: no component publishes missing for an event of swim"),
              1);

    // A receiver that starts another clip from the event.
    anim->addEvent("bite", 0.1f, "play", std::string("die"));
    anim->play("bite");
    frames(2, 0.1);
    EXPECT_TRUE(anim->isPlaying("die"));
    EXPECT_FALSE(anim->isPlaying("bite"));
}

TEST_F(EngineFixture, DefaultClipPlaysAutomatically) {
    loadScene([](Scene& s) {
        auto& a = s.createObject("Door").addComponent<Animation>();
        a.clip = "open";
        a.addClip("open", 1);
        auto& b = s.createObject("Chest").addComponent<Animation>();
        b.clip = "lid";  // never added
        auto& c = s.createObject("Still").addComponent<Animation>();
        c.clip = "idle";
        c.playAutomatically = false;
        c.addClip("idle", 1);
    });
    EXPECT_TRUE(engine.find("Door")->getComponent<Animation>()->isPlaying("open"));
    EXPECT_FALSE(engine.find("Still")->getComponent<Animation>()->isPlaying());
    // The absent default clip is reported when the component starts, and one frame is enough for
    // that to have happened.
    frames(1);
    EXPECT_EQ(loggedCount("Animation Chest: no clip lid"), 1);

    // Added at run time: the clips come after the component, and it still starts.
    GameObject& late = engine.createObject("Late");
    auto& d = late.addComponent<Animation>();
    d.clip = "spin";
    d.addClip("spin", 1, WrapMode::Loop);
    frames(1);
    EXPECT_TRUE(d.isPlaying("spin"));
    // Stopping goes through the operation's published name, the same route an animation event
    // uses, and has to act on the component like a direct call.
    EXPECT_TRUE(engine.invoke(d, "stop"));
    EXPECT_FALSE(d.isPlaying());
    EXPECT_TRUE(engine.invoke(d, "play", std::string()));
    EXPECT_TRUE(d.isPlaying("spin"));
}

}  // namespace
