/*
 * Checks how an AudioSource keeps its playing state and clock, how one-shots run beside its clip,
 * and what an AudioDevice and the global listener settings make of it. Clips are made in memory
 * with a name and a length, and time moves only through frames(n, 0.1), so expected ends are
 * counted in tenths of a second. End checks stay a frame away on either side, so that rounding in
 * the summed time cannot decide them.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_world.h"
#include "support/engine_fixture.h"

using namespace rh;
using rh::test::EngineFixture;

namespace {

class AudioTest : public EngineFixture {
protected:
    void SetUp() override {
        loadScene([](Scene& s) { s.createObject("Speaker").addComponent<AudioSource>(); });
        source = engine.find("Speaker")->getComponent<AudioSource>();
    }
    AudioSource* source = nullptr;
};

struct LengthCase {
    const char* name;
    float clipLength;
    float pitch;
    float timeScale;
    float playsFor;  // real seconds
};

// Joins the fixture with the parameter interface, so a TEST_P body has both the source and
// GetParam().
class AudioLength : public AudioTest, public ::testing::WithParamInterface<LengthCase> {};

// Frames of 0.1 s; checked a frame before and a frame after the expected end.
TEST_P(AudioLength, PlaysForTheClipLengthOverPitchInRealTime) {
    const LengthCase& c = GetParam();
    engine.setTimeScale(c.timeScale);
    source->pitch = c.pitch;
    source->clip = makeClip("bubbles", c.clipLength);
    source->play();
    // Adding 0.5 before the cast rounds to the nearest frame; a quotient just under a whole number
    // would otherwise lose one. For 1.5 s this gives 15.
    const int endFrame = static_cast<int>(c.playsFor / 0.1f + 0.5f);
    frames(endFrame - 1, 0.1);
    EXPECT_TRUE(source->isPlaying());
    // The clip position moves by the size of the pitch for each real second. With pitch -0.5 and a
    // 1 s clip, 19 frames give 0.95.
    EXPECT_NEAR(source->time(), (endFrame - 1) * 0.1f * std::fabs(c.pitch), 1e-4);
    frames(2, 0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
}

// Time scales of 0, nearly 0 and 0.2 leave the length unchanged, while pitch divides it: 2 s at
// pitch 2 lasts 1 s. The names become test names, so they hold only letters.
INSTANTIATE_TEST_SUITE_P(Cases, AudioLength,
                         ::testing::Values(LengthCase{"normal", 2, 1, 1, 2},
                                           LengthCase{"timeNearlyFrozen", 2, 1, 0.0000001f, 2},
                                           LengthCase{"timeStopped", 1, 1, 0, 1},
                                           LengthCase{"slowMotion", 1.5f, 1, 0.2f, 1.5f},
                                           LengthCase{"doublePitch", 2, 2, 1, 1},
                                           LengthCase{"negativePitchCountsItsSize", 1, -0.5f, 1,
                                                      2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, LoopPlaysForeverAndWrapsItsTime) {
    engine.setTimeScale(0);
    source->clip = makeClip("engine", 1);
    source->loop = true;
    source->play();
    // 2.5 s into a 1 s loop is two full passes and 0.5 s of the third.
    frames(25, 0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
    source->loop = false;  // the current pass finishes, then it stops
    frames(4, 0.1);
    EXPECT_TRUE(source->isPlaying());
    frames(2, 0.1);
    EXPECT_FALSE(source->isPlaying());
    // Wrapping round is not a new play, so the count stays at 1.
    EXPECT_EQ(source->playCount(), 1);
}

TEST_F(AudioTest, WithoutAClipPlayDoesNothing) {
    // A missing clip is ignored silently here, unlike in playOneShot, which logs it.
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 0);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(AudioTest, PlayRestartsAndPauseHoldsTheClock) {
    source->clip = makeClip("song", 3);
    source->play();
    frames(10, 0.1);
    source->play();
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_EQ(source->playCount(), 2);

    frames(5, 0.1);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Five paused seconds are longer than the whole clip, so a clock that kept running would have
    // reached the end.
    frames(50, 0.1);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    // 2.5 s of the clip remain: 24 frames bring it to 2.9 s, and two more pass the end at 3 s.
    frames(24, 0.1);
    EXPECT_TRUE(source->isPlaying());
    frames(2, 0.1);
    EXPECT_FALSE(source->isPlaying());

    source->play();
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEnableAndDeactivationStops) {
    GameObject& o = engine.createObject("Ambience");
    // Deactivated before the component is added, so that clip, playOnAwake and loop are all set by
    // the time the source is first enabled.
    o.setActive(false);
    auto& a = o.addComponent<AudioSource>();
    a.clip = makeClip("reef", 10);
    a.playOnAwake = true;
    a.loop = true;
    o.setActive(true);
    EXPECT_TRUE(a.isPlaying());
    a.playOneShot(makeClip("ping", 5));
    frames(3, 0.1);
    o.setActive(false);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(a.time(), 0);
    o.setActive(true);
    EXPECT_TRUE(a.isPlaying());
    // One play for each of the two activations and one for the one-shot, which playCount includes.
    EXPECT_EQ(a.playCount(), 3);
}

TEST_F(AudioTest, OneShotsOverlapWithoutTouchingTheClip) {
    source->clip = makeClip("music", 10);
    source->play();
    auto shot = makeClip("spear", 0.5f);
    source->playOneShot(shot);
    source->playOneShot(shot, 0.5f);
    EXPECT_EQ(source->clip->name, "music");
    EXPECT_EQ(source->oneShotCount(), 2);
    // The last played clip is the one-shot's, although source->clip still names the music.
    EXPECT_EQ(source->lastPlayed(), shot.get());
    source->stop();
    EXPECT_FALSE(source->isPlaying());  // stop ends the shots too

    source->playOneShot(shot);
    // A one-shot alone makes isPlaying true, with the main clip already stopped.
    EXPECT_TRUE(source->isPlaying());
    frames(4, 0.1);
    EXPECT_TRUE(source->isPlaying());
    frames(2, 0.1);
    EXPECT_FALSE(source->isPlaying());

    source->playOneShot(nullptr);
    source->playOneShot(nullptr);
    EXPECT_EQ(loggedCount("AudioSource Speaker: playOneShot without a clip"), 1);
    // The two null calls are not counted; the three are the overlapping pair and the one after
    // stop.
    EXPECT_EQ(source->oneShotCount(), 3);
}

// Tells the voice events in words, naming each voice by its clip.
class RecordingDevice : public AudioDevice {
public:
    std::vector<std::string> calls;
    // Filled on Started and read on Changed and Stopped, so a voice can be named later from its id
    // alone. A voice that never started would show up with an empty name.
    std::unordered_map<VoiceId, std::string> names;
    void play(const AudioSnapshot& snapshot, const AudioClips& clips) override {
        for (const VoiceEvent& e : snapshot.events) {
            switch (e.kind) {
                case VoiceEvent::Kind::Started:
                    names[e.voice] = clips.clip(e.clip)->name;
                    calls.push_back((e.oneShot ? "shot " : "play ") + names[e.voice] + " " +
                                    shortestDecimal(e.gain));
                    break;
                case VoiceEvent::Kind::Changed:
                    // Resuming has no word of its own: unPause arrives as a change with paused
                    // false, hence "change theme 1" in the expected list.
                    calls.push_back((e.paused ? "pause " : "change ") + names[e.voice] + " " +
                                    shortestDecimal(e.gain));
                    break;
                case VoiceEvent::Kind::Stopped: calls.push_back("stop " + names[e.voice]); break;
            }
        }
    }
};

TEST_F(AudioTest, DeviceHearsStartsPausesShotsAndEnds) {
    auto device = std::make_shared<RecordingDevice>();
    // Installed before the first play, so the device hears the source from its first event.
    engine.setService<AudioDevice>(device);
    source->clip = makeClip("theme", 0.2f);
    // Four events pile up before the first frame and reach the device one by one in call order;
    // pause and unPause do not cancel out.
    source->play();
    source->pause();
    source->unPause();
    source->playOneShot(makeClip("hit", 0.1f), 0.8f);
    frames(3, 0.1);  // both end on their own
    source->stop();  // nothing sounding: nothing to tell
    frames(1, 0.1);
    EXPECT_EQ(device->calls, (std::vector<std::string>{"play theme 1", "pause theme 1",
                                                       "change theme 1", "shot hit 0.8",
                                                       "stop hit", "stop theme"}));
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndGlobalPauseHoldsEverySource) {
    // The settings service does not exist until something is set; until then the volume reads as
    // 1.
    EXPECT_EQ(engine.service<AudioSettings>(), nullptr);
    EXPECT_FLOAT_EQ(AudioListener::volume(engine), 1);
    AudioListener::setVolume(engine, 1.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(engine), 1);
    AudioListener::setVolume(engine, -2);
    EXPECT_FLOAT_EQ(AudioListener::volume(engine), 0);
    AudioListener::setVolume(engine, 0.25f);
    // Set after 0.25 so that ignoring NaN can be told apart from clamping it to 0 or 1.
    AudioListener::setVolume(engine, std::nanf(""));
    EXPECT_FLOAT_EQ(engine.service<AudioSettings>()->listenerVolume, 0.25f);
    EXPECT_TRUE(logged("AudioListener: volume NaN ignored"));

    source->clip = makeClip("theme", 1);
    source->play();
    AudioListener::setPaused(engine, true);
    frames(20, 0.1);
    // Under the global pause a source still counts as playing, whereas its own pause() makes
    // isPlaying false. Its clock stands still for 2 s, twice the clip's length.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    AudioListener::setPaused(engine, false);
    frames(11, 0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClipTest, MakeClipCountsSamplesAndRejectsBadLengths) {
    auto c = makeClip("splash", 1.5f);
    EXPECT_EQ(c->name, "splash");
    EXPECT_FLOAT_EQ(c->length, 1.5f);
    // 1.5 s at 44100 samples a second.
    EXPECT_EQ(c->samples, 66150);
    // A negative or NaN length becomes 0, and a clip is still returned.
    EXPECT_FLOAT_EQ(makeClip("bad", -1)->length, 0);
    EXPECT_FLOAT_EQ(makeClip("bad", std::nanf(""))->length, 0);
}

}  // namespace
