// The game's sound manager, as the gameplay scene builds it, heard through the OpenAL mixer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "front_end/sound_manager_script.h"
#include "mix_probe.h"
#include "platform/audio/audio_listener.h"
#include "scenes/gameplay_parts.h"
#include "support/headless_fixture.h"

using namespace openal_test;

namespace {

constexpr int kBlock = 1024;  // frames rendered per game frame, a typical device period
constexpr double kSilent = 1e-5;

class SoundManagerMixTest : public rh::test::HeadlessFixture {
protected:
    void SetUp() override {
        mixer = loopbackMixer(engine.log());
        ASSERT_TRUE(mixer) << "no OpenAL loopback device";
        engine.setService<rh::AudioDevice>(mixer);
        loadScene([&](rh::Scene& s) {
            rh::GameObject& proto = scenes::gameplay::buildSoundManagerTemplate(s);
            proto.setActive(true);
        });
        sm = SoundManager_Script::_instance.get();
        ASSERT_NE(sm, nullptr);
        step();
    }
    // One game frame, then the block of sound that follows it.
    Stereo step() {
        frames(1);
        return render(*mixer, kBlock);
    }
    std::vector<float> listen(int blocks) {
        std::vector<float> out;
        for (int i = 0; i < blocks; ++i) {
            std::vector<float> m = step().mono();
            out.insert(out.end(), m.begin(), m.end());
        }
        return out;
    }

    std::shared_ptr<rh::openal::OpenAlMixer> mixer;
    SoundManager_Script* sm = nullptr;
};

TEST_F(SoundManagerMixTest, ButtonClickIsInTheNextBlockAndIsTheClick) {
    EXPECT_LT(rms(listen(2)), kSilent);
    sm->buttonClickSound();
    std::vector<float> heard = listen(8);  // 0.19 s: the whole click
    const auto click = clip("button_click");
    Match m = match(heard, click, 0);
    EXPECT_GT(rms(heard), 0.01);
    EXPECT_GT(m.correlation, 0.98);
    EXPECT_EQ(m.lag, 0);

    // Where the click's first audible sample lands, counted from the first block rendered after
    // the frame that clicked.
    auto onset = [](const std::vector<float>& x, double level) {
        for (size_t i = 0; i < x.size(); ++i)
            if (std::fabs(x[i]) > level) return static_cast<long>(i);
        return -1L;
    };
    std::vector<float> own(click.samples.size());
    for (size_t i = 0; i < own.size(); ++i) own[i] = static_cast<float>(click.samples[i] / 32768.0 * m.gain);
    long delay = onset(heard, 1e-3) - onset(own, 1e-3);
    EXPECT_GE(delay, 0);
    EXPECT_LT(delay, kBlock);
    std::printf("click to mix: %ld frames (%.2f ms) into the first %d-frame block after the click\n",
                delay, 1000.0 * static_cast<double>(delay) / kRate, kBlock);
    EXPECT_LT(rms(listen(2)), kSilent) << "the click must end";
}

TEST_F(SoundManagerMixTest, MusicVolumeZeroSilencesMusicButNotEffects) {
    sm->playMusic_Sound(sm->gpSound);
    const auto music = clip("gameplay_music");
    std::vector<float> loud = listen(4);
    Match full = match(loud, music, 0);
    EXPECT_GT(full.correlation, 0.98);

    // Quarter volume: the same music, a quarter of the gain.
    sm->set_AudioListinerMusic(0.25f);
    long played = 4 * kBlock;
    step();  // the gain ramps over this block
    played += kBlock;
    std::vector<float> quiet = listen(4);
    Match q = match(quiet, music, played);
    EXPECT_GT(q.correlation, 0.98);
    EXPECT_NEAR(q.gain / full.gain, 0.25, 0.02);

    sm->set_AudioListinerMusic(0);
    step();
    EXPECT_LT(rms(listen(3)), kSilent);
    sm->buttonClickSound();
    Match click = match(listen(6), clip("button_click"), 0);
    EXPECT_GT(click.correlation, 0.98);

    // The master volume scales everything through the listener.
    sm->set_AudioListinerVolume(0.5f);
    step();
    sm->buttonClickSound();
    Match half = match(listen(6), clip("button_click"), 0);
    EXPECT_GT(half.correlation, 0.98);
    EXPECT_NEAR(half.gain / click.gain, 0.5, 0.02);
}

TEST_F(SoundManagerMixTest, GameplayMusicStopsAndResumesAndTheListenerPauseHoldsIt) {
    sm->playMusic_Sound(sm->gpSound);
    const auto music = clip("gameplay_music");
    EXPECT_GT(match(listen(4), music, 0).correlation, 0.98);

    sm->gp_Sound_Stop();
    step();
    EXPECT_LT(rms(listen(3)), kSilent);
    sm->gp_Sound_Resume();  // plays again from the top
    EXPECT_GT(match(listen(4), music, 0).correlation, 0.98);

    // The pause of the whole game holds the music where it was and carries on from there.
    rh::AudioListener::setPaused(engine, true);
    step();
    EXPECT_LT(rms(listen(3)), kSilent);
    rh::AudioListener::setPaused(engine, false);
    std::vector<float> after = listen(4);
    Match resumed = match(after, music, 4 * kBlock);
    EXPECT_GT(resumed.correlation, 0.98);
    EXPECT_EQ(resumed.lag, 0);
}

TEST_F(SoundManagerMixTest, LevelEndJingleStopsOnRestart) {
    for (const char* which : {"level_complete", "level_fail"}) {
        SCOPED_TRACE(which);
        sm->levelFail_Or_CompleteSound(std::string(which) == "level_complete" ? sm->levelComplete
                                                                               : sm->levelFail);
        EXPECT_GT(match(listen(6), clip(which), 0).correlation, 0.98);
        EXPECT_TRUE(sm->isJinglePlaying());
        sm->Stop_levelFail_Or_CompleteSound();
        step();
        EXPECT_LT(rms(listen(3)), kSilent);
    }
}

}  // namespace
