// The audio snapshot as a mixer sees it: which voices start, stop and change, with what, and
// what it costs once warm.
#include "platform/audio/audio_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/backend/common/fallback_audio_device.h"
#include "support/allocation_counter.h"
#include "support/headless_fixture.h"

using namespace rh;
using Kind = VoiceEvent::Kind;

namespace {

// Plays sounds through an AudioSource and reads the voice events that reach the fallback device,
// so the checks see what a mixer would be told. A change on the source turns into events only when
// a frame runs, which makes every test follow the same path: change, run a frame, read the events
// in order. Events pile up in the device over several frames until cleared, so the list is emptied
// before each step under test. All tests share one listener and one speaker, made anew in SetUp.
class AudioWorldTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        loadScene([this](Scene& s) {
            GameObject& ears = s.createObject("Main Camera");
            ears.transform().setLocalPosition({0, 2, 0});
            ears.addComponent<AudioListener>();
            GameObject& o = s.createObject("Speaker");
            o.transform().setLocalPosition({1, 0, 5});
            source = &o.addComponent<AudioSource>();
        });
        // This frame brings the new scene into the audio world; clearing afterwards lets each test
        // start from an empty event list.
        frames(1);
        device().clearEvents();
    }
    // The cast is unchecked, so the headless engine must have the fallback device registered as
    // its AudioDevice.
    FallbackAudioDevice& device() {
        return *static_cast<FallbackAudioDevice*>(engine.service<AudioDevice>());
    }
    const AudioClips& clips() { return AudioWorld::of(engine).clips(); }
    std::vector<Kind> kinds() {
        std::vector<Kind> out;
        for (const VoiceEvent& e : device().events()) out.push_back(e.kind);
        return out;
    }
    // at() throws when fewer events arrived than expected instead of reading past the end. The
    // reference points into the device's list, so anything needed after clearEvents() has to be
    // copied first.
    const VoiceEvent& ev(size_t i) { return device().events().at(i); }

    AudioSource* source = nullptr;
};

TEST_F(AudioWorldTest, PlayStartsAVoiceWithEverythingTheMixerNeeds) {
    source->clip = makeClip("reef", 3);
    source->volume = 0.5f;
    source->pitch = 1.25f;
    source->loop = true;
    source->spatialBlend = 1;
    source->play();
    frames(1);
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Started}));
    const VoiceEvent& e = ev(0);
    // A started voice never has id 0.
    EXPECT_NE(e.voice, 0u);
    // The event carries a clip id, not a name; the mixer gets the clip's data by looking the id up
    // in the clip table.
    EXPECT_EQ(e.clip, clips().find("reef"));
    ASSERT_NE(clips().clip(e.clip), nullptr);
    EXPECT_FLOAT_EQ(clips().clip(e.clip)->length, 3);
    EXPECT_FLOAT_EQ(e.gain, 0.5f);
    EXPECT_FLOAT_EQ(e.pitch, 1.25f);
    EXPECT_TRUE(e.loop);
    EXPECT_FALSE(e.oneShot);
    EXPECT_FLOAT_EQ(e.spatialBlend, 1);
    EXPECT_FLOAT_EQ(e.position.z, 5);
    EXPECT_FLOAT_EQ(e.startOffset, 0);

    const ListenerState& l = device().lastSnapshot().listener;
    EXPECT_TRUE(l.present);
    EXPECT_FLOAT_EQ(l.pose.position.y, 2);
    EXPECT_FLOAT_EQ(l.volume, 1);
    EXPECT_FALSE(l.paused);
}

TEST_F(AudioWorldTest, ReplayStopAndOneShotsAreVoicesOfTheirOwn) {
    auto song = makeClip("song", 10);
    auto ping = makeClip("ping", 0.25f);
    source->clip = song;
    source->play();
    source->play();  // restarts: the first voice stops, a new one starts
    source->playOneShot(ping, 0.5f);
    source->playOneShot(ping);
    frames(1);
    // Both play() calls fall within one frame, yet the first voice's start and stop are still
    // reported. Events keep the order of the calls and are not folded into the final state.
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Started, Kind::Stopped, Kind::Started,
                                          Kind::Started, Kind::Started}));
    // Ids are copied out here because the list is cleared before they are compared again.
    const VoiceId first = ev(0).voice, second = ev(2).voice, shotA = ev(3).voice, shotB = ev(4).voice;
    EXPECT_EQ(ev(1).voice, first);
    EXPECT_NE(second, first);
    EXPECT_TRUE(ev(3).oneShot);
    EXPECT_FLOAT_EQ(ev(3).gain, 0.5f);
    EXPECT_FLOAT_EQ(ev(4).gain, 1);
    EXPECT_NE(shotA, shotB);
    EXPECT_EQ(ev(3).clip, ev(4).clip);  // one id per clip name
    EXPECT_NE(ev(3).clip, ev(2).clip);

    device().clearEvents();
    // Twenty frames outlast the 0.25 s shots but come nowhere near the song's 10 s.
    frames(20);  // the shots end on their own, the song goes on
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Stopped, Kind::Stopped}));
    EXPECT_EQ(std::vector<VoiceId>({ev(0).voice, ev(1).voice}), std::vector<VoiceId>({shotA, shotB}));

    device().clearEvents();
    source->stop();
    source->stop();  // nothing left to stop
    frames(1);
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Stopped}));
    EXPECT_EQ(ev(0).voice, second);
}

TEST_F(AudioWorldTest, VolumePitchMutePositionAndPauseSendChanges) {
    source->clip = makeClip("engine", 10);
    source->playOneShot(makeClip("clank", 5), 0.5f);
    source->play();
    frames(1);
    device().clearEvents();
    frames(3);
    EXPECT_TRUE(device().events().empty());  // nothing changed, nothing sent

    source->volume = 0.4f;
    frames(1);
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Changed, Kind::Changed}));  // clip and shot
    // The clip's voice is listed first although the shot was started before it, so order here does
    // not follow the order of starting.
    EXPECT_FLOAT_EQ(ev(0).gain, 0.4f);
    // A shot's gain is the source's volume times its own scale: 0.4 x 0.5 = 0.2. A volume change
    // therefore reaches shots that are already sounding.
    EXPECT_FLOAT_EQ(ev(1).gain, 0.2f);
    EXPECT_TRUE(ev(1).oneShot);

    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void(const VoiceEvent&)> check;
    };
    // The cases run on the same source and are not undone, so mute is still on when pitch,
    // position and loop change. Each check looks only at the field its own case altered.
    const std::vector<Case> cases = {
        {"mute", [&] { source->mute = true; }, [](const VoiceEvent& e) { EXPECT_FLOAT_EQ(e.gain, 0); }},
        {"pitch", [&] { source->pitch = 0.5f; }, [](const VoiceEvent& e) { EXPECT_FLOAT_EQ(e.pitch, 0.5f); }},
        {"moved", [&] { source->transform().setPosition({7, 0, 0}); },
         [](const VoiceEvent& e) { EXPECT_FLOAT_EQ(e.position.x, 7); }},
        {"loop", [&] { source->loop = true; }, [](const VoiceEvent& e) { EXPECT_TRUE(e.loop); }},
    };
    for (const Case& c : cases) {
        device().clearEvents();
        c.change();
        frames(1);
        // Two events for each case, since the clip and the 5 s shot are both still sounding.
        ASSERT_EQ(kinds().size(), 2u) << c.name;
        c.check(ev(0));
    }

    device().clearEvents();
    source->pause();
    source->pause();  // already paused: nothing more
    frames(1);
    source->unPause();
    frames(1);
    // One event for the pause and one for the unpause: of the two sounding voices only one
    // changes, unlike the cases above, where both do.
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Changed, Kind::Changed}));
    EXPECT_TRUE(ev(0).paused);
    EXPECT_FALSE(ev(1).paused);
}

TEST_F(AudioWorldTest, LeavingStopsEveryVoiceAndALateJoinerStartsWhereItIs) {
    source->clip = makeClip("loop", 4);
    source->loop = true;
    source->play();
    source->playOneShot(makeClip("bang", 2));
    frames(1);
    device().clearEvents();
    source->gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Stopped, Kind::Stopped}));
    // Deactivating the object takes the source out of the audio world altogether, not just its
    // voices.
    EXPECT_EQ(AudioWorld::of(engine).sourceCount(), 0u);

    // Played while disabled: the model runs, the device hears it once the source joins, from
    // where the model has got to.
    device().clearEvents();
    source->setEnabled(false);
    source->gameObject().setActive(true);
    source->play();
    frames(1);
    // The source is active but disabled, so its play() call reaches no mixer yet.
    EXPECT_TRUE(device().events().empty());
    source->setEnabled(true);
    frames(1);
    // A single start: the loop is heard, while the shot that was stopped by deactivating does not
    // come back.
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Started}));

    device().clearEvents();
    engine.destroy(source->gameObject());
    frames(2);  // destruction comes after the frame's extraction, so the stop is heard next frame
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Stopped}));
}

TEST_F(AudioWorldTest, ACopyOfAPlayingSourceHasVoicesOfItsOwn) {
    source->clip = makeClip("hum", 10);
    source->play();
    source->playOneShot(makeClip("tick", 5));
    frames(1);
    const VoiceId hum = ev(0).voice, tick = ev(1).voice;
    device().clearEvents();
    GameObject& copy = engine.instantiate(source->gameObject());
    frames(1);
    // Copying a playing source starts a clip voice and a shot voice for the copy, and no stop
    // appears for the original's.
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Started, Kind::Started}));
    EXPECT_NE(ev(0).voice, hum);
    EXPECT_NE(ev(1).voice, tick);
    const VoiceId copyHum = ev(0).voice, copyTick = ev(1).voice;
    device().clearEvents();
    copy.getComponent<AudioSource>()->stop();
    frames(1);
    // stop() ends the shot as well as the clip, and only on the source it is called on.
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Stopped, Kind::Stopped}));
    EXPECT_EQ(ev(0).voice, copyHum);
    EXPECT_EQ(ev(1).voice, copyTick);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioWorldTest, ListenerVolumeIsTheMasterVolumeAndPauseIsHeard) {
    // Volume and pause are set for the whole engine, not on one listener component.
    AudioListener::setVolume(engine, 0.3f);
    AudioListener::setPaused(engine, true);
    frames(1);
    EXPECT_FLOAT_EQ(device().lastSnapshot().listener.volume, 0.3f);
    EXPECT_TRUE(device().lastSnapshot().listener.paused);
    // The camera carries the only listener, so hiding it leaves the snapshot without one.
    engine.find("Main Camera")->setActive(false);
    frames(1);
    EXPECT_FALSE(device().lastSnapshot().listener.present);
    // A snapshot is still delivered for the current frame when nobody is listening.
    EXPECT_EQ(device().lastSnapshot().frame, engine.frameCount());
}

TEST_F(AudioWorldTest, WarmFramesAllocateNothing) {
    std::vector<AudioSource*> swimmers;
    for (int i = 0; i < 50; ++i) {
        GameObject& o = engine.createObject("fish" + std::to_string(i));
        AudioSource& s = o.addComponent<AudioSource>();
        s.clip = makeClip("swim", 1);
        s.loop = true;
        s.play();
        swimmers.push_back(&s);
    }
    auto shot = makeClip("spear", 0.1f);
    auto frame = [&](int i) {
        // A new x for every source on each frame forces a change event for each of the 50 voices,
        // so the measured frames are busy ones.
        for (AudioSource* s : swimmers) s->transform().setPosition({static_cast<float>(i), 0, 0});
        // A shot lasts 0.1 s, or 6 frames at 1/60 s, so each one ends before the next starts 10
        // frames later. Voices thus also come and go during the measurement.
        if (i % 10 == 0) source->playOneShot(shot);
        engine.frame(1.0 / 60.0);
    };
    // The warm-up is as long as the measured run and has the same mix of moves and shots, so
    // buffers can reach their full size before counting begins.
    for (int i = 0; i < 120; ++i) frame(i);
    // Without this the event list would go on growing past its warm-up size during the measured
    // run and could allocate.
    device().clearEvents();
    const long before = test::allocationCount();
    for (int i = 120; i < 240; ++i) frame(i);
    EXPECT_EQ(test::allocationCount() - before, 0);
    // Looks at the last frame only; at least 50 rather than exactly 50 leaves room for events from
    // a shot.
    EXPECT_GE(device().lastSnapshot().events.size(), 50u);  // every fish moved
}

}  // namespace
