// The mixer fed hand-made snapshots: voice pool, placement, and what happens without a device or
// a clip file.
#include "platform/backend/openal/openal_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mix_probe.h"

using namespace openal_test;
using rh::VoiceEvent;

namespace {

// Runs a mixer with just two voices on the loopback device, so a handful of events is enough to
// fill the pool. Tests send snapshots by hand, then render frames and measure the sound.
class OpenAlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer = loopbackMixer(log, 2);
        // A fatal failure here keeps the test body from running with a null mixer.
        ASSERT_TRUE(mixer);
        click = clips.intern(rh::makeClip("button_click", 0.2f));
        music = clips.intern(rh::makeClip("menu_music", 95));
        bite = clips.intern(rh::makeClip("shark_bite", 0.6f));
    }
    // One-shot and loop are opposites in these tests. The caller picks the voice id and must pass
    // the same one to stopped().
    VoiceEvent started(rh::VoiceId voice, rh::ClipId clip, bool oneShot) {
        VoiceEvent e;
        e.kind = VoiceEvent::Kind::Started;
        e.voice = voice;
        e.clip = clip;
        e.oneShot = oneShot;
        e.loop = !oneShot;
        return e;
    }
    static VoiceEvent stopped(rh::VoiceId voice) {
        VoiceEvent e;
        e.kind = VoiceEvent::Kind::Stopped;
        e.voice = voice;
        return e;
    }
    void send(std::vector<VoiceEvent> events, rh::ListenerState listener = {}) {
        rh::AudioSnapshot s;
        s.listener = listener;
        s.events = std::move(events);
        // Clip ids mean something only together with the table that interned them, so it goes
        // along with the snapshot.
        mixer->play(s, clips);
    }

    rh::Log log;
    rh::AudioClips clips;
    std::shared_ptr<rh::openal::OpenAlMixer> mixer;
    rh::ClipId click = 0, music = 0, bite = 0;
};

TEST_F(OpenAlMixerTest, WhenVoicesRunOutTheOldestOneShotMakesRoomAndLoopsKeepPlaying) {
    send({started(1, music, false), started(2, click, true)});
    EXPECT_EQ(mixer->activeVoices(), 2);
    // Music is the older voice, yet the click goes: age counts among one-shots only.
    send({started(3, bite, true)});  // steals the click, not the music
    EXPECT_EQ(mixer->activeVoices(), 2);
    std::vector<float> heard = render(*mixer, 8192).mono();
    // 8192 frames are about 0.19 s, within the click's 0.2 s, so it would still be heard had it
    // kept its voice.
    EXPECT_LT(match(heard, clip("button_click"), 0).correlation, 0.1);
    EXPECT_GT(rms(heard), 0.01);
    // Two loops fill the pool; a third cannot steal from loops and is dropped with one line.
    send({stopped(3), started(4, music, false), started(5, music, false)});
    EXPECT_EQ(mixer->activeVoices(), 2);
    // A new one-shot cannot push out a loop either. With voice 5 that makes two dropped sounds,
    // but the line is logged once.
    send({started(6, click, true)});
    EXPECT_EQ(mixer->activeVoices(), 2);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(),
                         "Audio: every voice is busy; a sound was dropped"),
              1);
}

TEST_F(OpenAlMixerTest, FinishedOneShotsGiveTheirSourcesBack) {
    send({started(1, click, true)});
    // Half a second, well past the 0.2 s click.
    render(*mixer, kRate / 2);
    // An empty snapshot: the source must come back without a Stopped event.
    send({});
    EXPECT_EQ(mixer->activeVoices(), 0);
}

// A source 5 m along world +z with the listener turned to face +x: it is on the listener's left.
// Flat voices (blend 0) sit in the middle whatever the poses.
TEST_F(OpenAlMixerTest, PlacementFollowsTheListenerPoseAndTheSpatialBlend) {
    struct Case {
        float blend;
        bool louderLeft, balanced;
    };
    for (Case c : {Case{0, false, true}, Case{0.5f, true, false}, Case{1, true, false}}) {
        SCOPED_TRACE(c.blend);
        rh::ListenerState listener;
        listener.present = true;
        // A quarter turn about y; a quaternion holds half the angle, hence pi / 4.
        listener.pose.rotation = rh::Quat{0, std::sin(rh::kPi / 4), 0, std::cos(rh::kPi / 4)};
        // Gives ids 10, 15 and 20, so no case reuses a voice.
        VoiceEvent e = started(10 + static_cast<rh::VoiceId>(c.blend * 10), bite, true);
        e.spatialBlend = c.blend;
        e.position = {0, 0, 5};
        send({e}, listener);
        Stereo s = render(*mixer, 8192);
        double l = rms(s.left), r = rms(s.right);
        // Makes sure there is sound at all before the two sides are divided.
        ASSERT_GT(l + r, 0.01);
        if (c.balanced) {
            EXPECT_NEAR(l / r, 1.0, 0.01);
        }
        if (c.louderLeft) {
            EXPECT_GT(l, 2 * r);
        }
        // The bite lasts longer than the rendered stretch and would otherwise leak into the next
        // case.
        send({stopped(e.voice)}, listener);
    }
}

TEST_F(OpenAlMixerTest, AClipWithoutAFileIsOneLineAndSilence) {
    rh::ClipId missing = clips.intern(rh::makeClip("no_such_clip", 1));
    send({started(1, missing, true)});
    send({started(2, missing, true)});
    // A start that finds no file must not hold one of the two voices.
    EXPECT_EQ(mixer->activeVoices(), 0);
    EXPECT_LT(rms(render(*mixer, 4096).mono()), 1e-6);
    int lines = 0;
    for (const std::string& l : log.lines()) lines += l.find("no_such_clip") != std::string::npos;
    // Two starts, one line: the missing file is reported per clip and not per attempt.
    EXPECT_EQ(lines, 1);
}

TEST(OpenAlMixerWithoutDevice, PlaysSilentAfterOneLine) {
    rh::Log log;
    rh::openal::OpenAlMixer mixer(nullptr, rh::openal::ClipLibrary(nullptr), log);
    rh::AudioClips clips;
    rh::AudioSnapshot s;
    VoiceEvent e;
    e.voice = 1;
    e.clip = clips.intern(rh::makeClip("button_click", 0.2f));
    s.events.push_back(e);
    // Played twice to show that the missing device is logged once and not per snapshot.
    mixer.play(s, clips);
    mixer.play(s, clips);
    EXPECT_FALSE(mixer.audible());
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
