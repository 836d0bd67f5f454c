// The kit's sounds in the gameplay scene as the game builds it, heard through the OpenAL mixer:
// the spear gun's shot, a spear striking a fish, a shark's bite and the diver's bubbles. Every
// other source is stopped first, so what the mix holds is the sound under test alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "front_end/sound_manager_script.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/hit_marker.h"
#include "level_play/level_models.h"
#include "level_play/objective_dialoug_video.h"
#include "mix_probe.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_world.h"
#include "platform/kit/kit_breathing.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_fish_swim.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_spear.h"
#include "platform/kit/kit_weapon.h"
#include "platform/sdk/sdk_services.h"
#include "platform/ui/button.h"
#include "scenes/game_scenes.h"
#include "shared/my_game_constants.h"
#include "support/headless_fixture.h"

using namespace openal_test;

namespace {

constexpr int kBlock = 1024;
constexpr double kSilent = 1e-5;
constexpr int kGameplay = 2;
constexpr int kSharkLevel = 6;  // sharks and barracudas

long onset(const std::vector<float>& x, double level) {
    for (size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i]) > level) return static_cast<long>(i);
    return -1;
}

// Where the clip sits in what was heard: lined up by first audible sample (each at its own level,
// as the mix plays the clip quieter or louder), then the best lag near there.
Match located(const std::vector<float>& heard, const rh::openal::WavData& clip) {
    std::vector<float> own(clip.samples.size());
    float clipPeak = 0, heardPeak = 0;
    for (size_t i = 0; i < own.size(); ++i) clipPeak = std::max(clipPeak, std::fabs(own[i] = clip.samples[i] / 32768.0f));
    for (float v : heard) heardPeak = std::max(heardPeak, std::fabs(v));
    if (clipPeak <= 0 || heardPeak <= 0) return {};
    const long at = onset(heard, 0.02 * heardPeak), own0 = onset(own, 0.02 * clipPeak);
    const long start = std::max(0L, at - own0);
    const std::vector<float> from(heard.begin() + start, heard.end());
    return match(from, clip, 0, 256);
}

class ReefSoundsMixTest : public rh::test::HeadlessFixture {
protected:
    ReefSoundsMixTest() {
        Gameplay_Script_Handler::gsh.reset();
        ObjectiveDialougVideo::_instance.reset();
        SoundManager_Script::_instance.reset();
        MyGameConstants::resetForTests();
        if (const char* src = std::getenv("RH_SOURCE_DIR")) setenv("REEFHUNT_DATA", (std::string(src) + "/data").c_str(), 1);
        rh::SdkServices::install(engine, "");
        scenes::registerGameScenes(engine);
    }
    ~ReefSoundsMixTest() override { MyGameConstants::resetForTests(); }

    void SetUp() override {
        mixer = loopbackMixer(engine.log());
        ASSERT_TRUE(mixer) << "no OpenAL loopback device";
        engine.setService<rh::AudioDevice>(mixer);
        store->setInt("Selected_level", kSharkLevel);
        store->setInt("unlockLevel", kSharkLevel);
        engine.loadSceneNow(kGameplay);
        advance(2.5);
        rh::GameObject* ok = engine.findPath("//ObjectiveOkButton");
        ASSERT_TRUE(ok && ok->getComponent<rh::Button>()->click());
        advance(2.5);  // the fish are out and the controls shown
        gun = engine.findPath("//SpearGun")->getComponent<KitWeapon>();
        camera = &engine.findPath("//Main Camera")->transform();
        breathing = engine.findObjectOfType<KitBreathing>();
        ASSERT_TRUE(gun && breathing);
        quiet();
    }

    // Music, ambience, breathing and the fish out of the way, and the mixer drained.
    void quiet() {
        breathing->setEnabled(false);
        for (rh::AudioSource* s : engine.findObjectsOfType<rh::AudioSource>()) s->stop();
        for (KitCharacterDamage* f : fish()) f->gameObject().setActive(false);
        listen(4);
        ASSERT_LT(rms(listen(2)), kSilent);
    }
    std::vector<KitCharacterDamage*> fish() {
        rh::GameObject& group = *Gameplay_Script_Handler::gsh->totalLevels[kSharkLevel]
                                     ->getComponent<LevelModels>()->enemies;
        std::vector<KitCharacterDamage*> out;
        for (int i = 0; i < group.childCount(); ++i)
            if (auto* d = group.child(i)->getComponent<KitCharacterDamage>()) out.push_back(d);
        return out;
    }
    KitCharacterDamage& oneFish(KitCharacterDamage::killFishType species) {
        for (KitCharacterDamage* f : fish())
            if (f->currentFish == species) {
                f->gameObject().setActive(true);
                return *f;
            }
        throw std::runtime_error("no such fish in the level");
    }
    std::vector<float> listen(int blocks) {
        std::vector<float> out;
        for (int i = 0; i < blocks; ++i) {
            frames(1);
            std::vector<float> m = render(*mixer, kBlock).mono();
            out.insert(out.end(), m.begin(), m.end());
        }
        return out;
    }
    void fireReady() {
        advance(1);  // past the fire rate and any reload
        ASSERT_NE(gun->fireOnce(), nullptr);
    }

    std::shared_ptr<rh::openal::OpenAlMixer> mixer;
    KitWeapon* gun = nullptr;
    rh::Transform* camera = nullptr;
    KitBreathing* breathing = nullptr;
};

TEST_F(ReefSoundsMixTest, AFiredSpearPutsTheShotIntoTheMix) {
    fireReady();
    const std::vector<float> heard = listen(30);  // 0.7 s: the whole shot
    const Match m = match(heard, clip("spear_shot"), 0);
    EXPECT_GT(rms(heard), 0.01);
    EXPECT_GT(m.correlation, 0.98) << "the shot and nothing else";
    EXPECT_EQ(m.lag, 0) << "from the first block after the frame that fired";
    EXPECT_LT(rms(listen(4)), kSilent) << "the shot ends";

    // The effects follow the master volume the sound settings give the listener.
    rh::AudioListener::setVolume(engine, 0.25f);
    fireReady();
    const Match quieter = match(listen(30), clip("spear_shot"), 0);
    EXPECT_GT(quieter.correlation, 0.98);
    EXPECT_NEAR(quieter.gain / m.gain, 0.25, 0.02);
}

TEST_F(ReefSoundsMixTest, ASpearThatStrikesAFishIsHeardAsTheHit) {
    gun->shotSource = {};  // only the hit, this time
    KitCharacterDamage& target = oneFish(KitCharacterDamage::killFishType::baracuda);
    target.hitPoints = 1000;  // it lives, and holds still where it is put
    if (auto* swim = target.getComponent<KitFishSwim>()) swim->setEnabled(false);
    advance(1);
    target.transform().setPosition(camera->position() + camera->forward() * 3.0f);
    frames(1);
    ASSERT_NE(gun->fireOnce(), nullptr);
    const std::vector<float> heard = listen(30);
    EXPECT_GT(rms(heard), 0.005);
    const Match m = located(heard, clip("spear_hit"));
    EXPECT_GT(m.correlation, 0.95);
    KitSpear* spear = target.gameObject().getComponentInChildren<KitSpear>();
    ASSERT_NE(spear, nullptr) << "the spear is stuck in the fish";
    EXPECT_EQ(spear->getComponent<rh::AudioSource>()->oneShotCount(), 1);
    // And seen at the crosshair.
    const HitMarker* marker = engine.findObjectOfType<HitMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->flashes, 1);
}

// Over the gameplay music, the first 100 ms or so of a shot must read at least 10 dB above the
// music heard in the same stretch. The shot alone is heard first; what the mix holds beyond it is
// the music, ducked or not.
TEST_F(ReefSoundsMixTest, AShotStandsTenDecibelsOverTheMusic) {
    constexpr int kWindow = 5;  // blocks: 116 ms from the first block after the shot
    fireReady();
    const std::vector<float> alone = listen(kWindow);
    listen(40);

    SoundManager_Script* sm = SoundManager_Script::_instance.get();
    ASSERT_NE(sm, nullptr);
    sm->playMusic_Sound(sm->gpSound);
    const double musicBefore = rms(listen(60));
    ASSERT_GT(musicBefore, 0.005) << "the music plays";
    fireReady();
    const std::vector<float> mix = listen(kWindow);
    std::vector<float> music(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) music[i] = mix[i] - alone[i];
    const double over = 20 * std::log10(rms(alone) / rms(music));
    std::printf("shot over the music: %.1f dB (music %.1f dBFS before, %.1f dBFS under the shot)\n",
                over, 20 * std::log10(musicBefore), 20 * std::log10(rms(music)));
    EXPECT_GE(over, 10);
    listen(int(1.5 * kRate / kBlock));
    EXPECT_NEAR(rms(listen(20)) / musicBefore, 1, 0.35) << "the music comes back up after the shot";

    // A spear striking a fish ducks the music as the shot does.
    gun->shotSource = {};
    KitCharacterDamage& target = oneFish(KitCharacterDamage::killFishType::baracuda);
    target.hitPoints = 1000;
    if (auto* swim = target.getComponent<KitFishSwim>()) swim->setEnabled(false);
    advance(1);
    const rh::AudioWorld& world = *rh::AudioWorld::find(engine);
    ASSERT_EQ(world.duckGain(engine.realTime()), 1);
    target.transform().setPosition(camera->position() + camera->forward() * 3.0f);
    frames(1);
    ASSERT_NE(gun->fireOnce(), nullptr);
    for (int i = 0; i < 30 && !target.gameObject().getComponentInChildren<KitSpear>(); ++i) frames(1);
    ASSERT_NE(target.gameObject().getComponentInChildren<KitSpear>(), nullptr);
    EXPECT_LT(world.duckGain(engine.realTime()), 0.5f);
}

TEST_F(ReefSoundsMixTest, ASharkThatBitesThePlayerIsHeard) {
    KitCharacterDamage& shark = oneFish(KitCharacterDamage::killFishType::shark);
    KitFishSwim* swim = shark.getComponent<KitFishSwim>();
    ASSERT_NE(swim, nullptr);
    KitPlayer* player = engine.findObjectOfType<KitPlayer>();
    const float before = player->hitPoints;
    shark.transform().setPosition(player->transform().position() + camera->forward() * 1.0f);
    std::vector<float> heard;
    for (int i = 0; i < 40 && swim->bites == 0; ++i) {
        const std::vector<float> b = listen(1);
        heard.insert(heard.end(), b.begin(), b.end());
    }
    ASSERT_EQ(swim->bites, 1);
    EXPECT_LT(player->hitPoints, before);
    const std::vector<float> after = listen(30);
    heard.insert(heard.end(), after.begin(), after.end());
    const Match m = located(heard, clip("shark_bite"));
    EXPECT_GT(m.correlation, 0.95);
}

// Placed effects come from where they happen: a shark biting from the diver's left is louder in
// the left channel by a wide margin, and from the right in the right one. The shark bites where
// it swims (it keeps to its level's water), and the diver turns so that it is square to one side.
TEST_F(ReefSoundsMixTest, ABiteFromOneSideIsHeardOnThatSide) {
    KitCharacterDamage& shark = oneFish(KitCharacterDamage::killFishType::shark);
    KitFishSwim* swim = shark.getComponent<KitFishSwim>();
    KitMouseLook* look = engine.findObjectOfType<KitMouseLook>();
    ASSERT_NE(swim, nullptr);
    ASSERT_NE(look, nullptr);
    KitPlayer* player = engine.findObjectOfType<KitPlayer>();
    player->hitPoints = 1e6f;
    auto yawOf = [](rh::Vec3 d) { return std::atan2(d.x, d.z) * rh::kRad2Deg; };
    for (const float side : {-1.0f, 1.0f}) {
        const int before = swim->bites;
        double left = 0, right = 0;
        for (int i = 0; i < 120 && swim->bites == before; ++i) {
            shark.transform().setPosition(camera->position() + camera->right() * (side * 1.2f));
            frames(1);
            render(*mixer, kBlock);
        }
        ASSERT_GT(swim->bites, before);
        swim->setEnabled(false);  // it holds still where it bit while the bite is heard
        const rh::Vec3 to = shark.transform().position() - camera->position();
        look->rotationX += rh::deltaAngle(yawOf(camera->forward()), yawOf(to) - 90 * side);
        look->rotationY = 0;
        frames(1);
        const rh::Vec3 now = rh::normalized(shark.transform().position() - camera->position());
        ASSERT_GT(rh::dot(now, camera->right()) * side, 0.9f) << "the shark is not square to the diver's side";
        for (int i = 0; i < 20; ++i) {
            frames(1);
            const Stereo s = render(*mixer, kBlock);
            left += rms(s.left);
            right += rms(s.right);
        }
        ASSERT_GT(left + right, 0.01);
        const double louder = side < 0 ? left / right : right / left;
        std::printf("bite from the %s: %.1f dB louder on that side\n", side < 0 ? "left" : "right",
                    20 * std::log10(louder));
        EXPECT_GT(20 * std::log10(louder), 12) << (side < 0 ? "left" : "right");
        listen(int(kRate / kBlock));  // the bite fades out before the next
        swim->setEnabled(true);
    }
}

TEST_F(ReefSoundsMixTest, TheDiverBreathesOutBubblesAndStopsWhenDead) {
    const int before = breathing->breaths;
    breathing->setEnabled(true);
    const std::vector<float> heard = listen(int(2.5 * kRate / kBlock));  // past the first breath
    ASSERT_EQ(breathing->breaths, before + 1);
    const Match m = located(heard, clip("bubbles"));
    EXPECT_GT(m.correlation, 0.95);

    // Breathing fast, a living diver would breathe several times before the level-fail dialog
    // freezes time two seconds after death.
    breathing->breathInterval = 0.5f;
    engine.findObjectOfType<KitPlayer>()->Die();
    frames(80);
    EXPECT_EQ(breathing->breaths, before + 1) << "no breath after death";
}

}  // namespace
