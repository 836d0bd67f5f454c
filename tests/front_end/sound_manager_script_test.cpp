/*
 * Checks the lifetime of a sound manager shared through a static instance, and the way volumes,
 * music, clicks and jingles pass through it. The first manager loaded moves to the persistent
 * scene and stays the instance; one that arrives with a later scene is dropped. Volume changes
 * travel in both directions between manager and sliders, and it is the slider side that writes
 * them to the store. Sounds are checked on the audio sources of the manager's children, picked by
 * index.
 */
#include "front_end/sound_manager_script.h"

#include <gtest/gtest.h>

#include <limits>

#include "front_end_rig.h"
#include "platform/audio/audio_listener.h"
#include "scenes/art/game_sprite_looks.h"
#include "support/headless_fixture.h"

using front_end_test::addSoundManager;
using front_end_test::MenuRig;
using front_end_test::source;

namespace {

// Loads a scene holding just a manager; the tests that need sliders or a whole menu add them in a
// later load or use the menu rig.
class SoundManagerTest : public rh::test::HeadlessFixture {
protected:
    SoundManagerTest() { scenes::art::registerGameSpriteLooks(engine); }

    // The builder fills the pointer while the scene loads. The reference stays usable after
    // further loads because the manager leaves its scene, but call this once per test: a second
    // manager would be discarded as a copy.
    SoundManager_Script& loadManager() {
        SoundManager_Script* made = nullptr;
        loadScene([&](rh::Scene& s) { made = &addSoundManager(s); });
        return *made;
    }
};

TEST_F(SoundManagerTest, FirstManagerRegistersAndSurvivesSceneLoads) {
    SoundManager_Script& sm = loadManager();
    EXPECT_EQ(SoundManager_Script::_instance.get(), &sm);
    EXPECT_EQ(sm.gameObject().scene(), &engine.persistentScene());

    loadScene([](rh::Scene& s) { s.createObject("Empty"); }, "Other");
    frames(1);
    EXPECT_EQ(SoundManager_Script::_instance.get(), &sm);
}

TEST_F(SoundManagerTest, InstanceClearsWhenTheManagerIsDestroyed) {
    SoundManager_Script& sm = loadManager();
    engine.destroy(sm.gameObject());
    // The instance is checked after a frame has run, which lets the requested destruction take
    // effect.
    frames(1);
    EXPECT_FALSE(SoundManager_Script::_instance);
}

// The menu scene carries its own manager; coming back to it must keep the first one playing.
TEST_F(SoundManagerTest, ReloadedMenuKeepsTheFirstManagerAndItsSliderRoundTrip) {
    MenuRig rig;
    auto build = [&](rh::Scene& s) { front_end_test::buildMenu(s, rig); };
    loadScene(build, "Menu");
    frames(2);
    // Kept aside because the second build overwrites rig.sceneSound with the new scene's manager.
    SoundManager_Script* first = rig.sceneSound;
    ASSERT_EQ(SoundManager_Script::_instance.get(), first);
    EXPECT_TRUE(source(*first, SoundManager_Script::kMusicSource).isPlaying());

    loadScene(build, "Menu");
    SoundManager_Script* copy = rig.sceneSound;
    frames(2);
    EXPECT_EQ(SoundManager_Script::_instance.get(), first);
    EXPECT_EQ(engine.findObjectsOfType<SoundManager_Script>().size(), 1u);
    // The copy is gone by now, so its pointer serves only as an address to compare and must not be
    // dereferenced.
    EXPECT_NE(engine.findObjectsOfType<SoundManager_Script>()[0], copy);
    const rh::AudioSource& music = source(*first, SoundManager_Script::kMusicSource);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip, first->mmSound);

    // The new menu's sliders were wired to the copy; dragging them still reaches the live one.
    rig.menu->settingsDialoug(true);
    // The two values differ, so a drag that reached the wrong volume would show in the listener,
    // the music source or the store.
    EXPECT_TRUE(rig.volume->drag(0.4f));
    EXPECT_TRUE(rig.music->drag(0.6f));
    EXPECT_FLOAT_EQ(rh::AudioListener::volume(engine), 0.4f);
    EXPECT_FLOAT_EQ(music.volume, 0.6f);
    EXPECT_FLOAT_EQ(store->getFloat("savedVolume", 1), 0.4f);
    EXPECT_FLOAT_EQ(store->getFloat("savedMusicVolume", 1), 0.6f);
    EXPECT_EQ(loggedCount("Slider " + rig.volume->gameObject().name() + ": target of changeVolume is missing"), 0);
    // A single listener means that the surviving manager replaced the wiring to the copy and did
    // not add its own beside it; a second entry would handle each drag twice.
    EXPECT_EQ(rig.volume->onValueChanged.size(), 1u);
}

TEST_F(SoundManagerTest, SettingVolumesFromCodeMovesTheSlidersAndStoresThroughThem) {
    SoundManager_Script& sm = loadManager();
    rh::Slider* volume = nullptr;
    rh::Slider* music = nullptr;
    loadScene(
        [&](rh::Scene& s) {
            volume = &s.createObject("V").addComponent<rh::Slider>();
            music = &s.createObject("M").addComponent<rh::Slider>();
        },
        "Sliders");
    // The sliders come from a later scene than the manager, so they have to be handed over before
    // a volume set in code can move them.
    sm.adoptSliders(volume, music);

    sm.set_AudioListinerVolume(0.3f);
    sm.set_AudioListinerMusic(0.7f);
    EXPECT_FLOAT_EQ(rh::AudioListener::volume(engine), 0.3f);
    EXPECT_FLOAT_EQ(volume->value(), 0.3f);
    EXPECT_FLOAT_EQ(source(sm, SoundManager_Script::kMusicSource).volume, 0.7f);
    EXPECT_FLOAT_EQ(music->value(), 0.7f);
    // The default of -1 is outside the volume range, so a value that was never stored cannot pass
    // for a stored one.
    EXPECT_FLOAT_EQ(store->getFloat("savedVolume", -1), 0.3f);
    EXPECT_FLOAT_EQ(store->getFloat("savedMusicVolume", -1), 0.7f);

    // Handing the same sliders over again must not double the wiring.
    sm.adoptSliders(volume, music);
    EXPECT_EQ(volume->onValueChanged.size(), 1u);
    EXPECT_EQ(music->onValueChanged.size(), 1u);
}

TEST_F(SoundManagerTest, VolumesWithoutSlidersStillApplyAndNonFiniteIsIgnored) {
    SoundManager_Script& sm = loadManager();
    sm.set_AudioListinerVolume(0.5f);
    EXPECT_FLOAT_EQ(rh::AudioListener::volume(engine), 0.5f);
    // The volume reaches the listener but is not saved: without a slider nothing carries it on to
    // the store.
    EXPECT_FALSE(store->hasKey("savedVolume"));
    // NaN is refused before it reaches the listener: the volume stays at 0.5 and the log says why.
    sm.set_AudioListinerVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(rh::AudioListener::volume(engine), 0.5f);
    EXPECT_TRUE(logged("SoundManager_Script: ignored a non-finite master volume"));
    sm.changeVolume();
    EXPECT_TRUE(logged("SoundManager_Script: changeVolume without a volumeSilder"));
}

TEST_F(SoundManagerTest, MusicStopAndResumeReplaysTheCurrentClip) {
    SoundManager_Script& sm = loadManager();
    const rh::AudioSource& music = source(sm, SoundManager_Script::kMusicSource);
    sm.playMusic_Sound(sm.gpSound);
    EXPECT_TRUE(music.isPlaying());
    sm.gp_Sound_Stop();
    EXPECT_FALSE(music.isPlaying());
    sm.gp_Sound_Resume();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip, sm.gpSound);
    // One play from playMusic_Sound and one from the resume: resuming starts the current clip
    // again and does not continue a paused one.
    EXPECT_EQ(music.playCount(), 2);
}

TEST_F(SoundManagerTest, ClickAndJingleUseTheirOwnSources) {
    SoundManager_Script& sm = loadManager();
    const rh::AudioSource& click = source(sm, SoundManager_Script::kClickSource);
    const rh::AudioSource& jingle = source(sm, SoundManager_Script::kJingleSource);
    sm.levelFail_Or_CompleteSound(sm.levelComplete);
    sm.buttonClickSound();
    EXPECT_TRUE(jingle.isPlaying());
    EXPECT_EQ(jingle.clip, sm.levelComplete);
    EXPECT_TRUE(click.isPlaying());
    EXPECT_EQ(click.clip, sm.buttonClick);
    EXPECT_TRUE(sm.isJinglePlaying());
    // Source 1 takes no part in either sound, so its count stays at zero.
    EXPECT_EQ(source(sm, 1).playCount(), 0);

    // Stopping the jingle must leave the click running, which works because the two do not share a
    // source.
    sm.Stop_levelFail_Or_CompleteSound();
    EXPECT_FALSE(sm.isJinglePlaying());
    EXPECT_TRUE(click.isPlaying());
}

TEST_F(SoundManagerTest, MissingSourceIsLoggedAndSkipped) {
    SoundManager_Script* sm = nullptr;
    loadScene([&](rh::Scene& s) {
        // A manager with no child objects at all. The click and the jingle query find no source,
        // log children 2 and 3 and carry on; the query then answers false.
        sm = &s.createObject("Bare").addComponent<SoundManager_Script>();
    });
    sm->buttonClickSound();
    EXPECT_FALSE(sm->isJinglePlaying());
    EXPECT_TRUE(logged("SoundManager_Script: no audio source on child 2"));
    EXPECT_TRUE(logged("SoundManager_Script: no audio source on child 3"));
}

TEST_F(SoundManagerTest, SlidersAndButtonsReachItByName) {
    SoundManager_Script& sm = loadManager();
    // The names are plain strings, so the compiler will not notice a renamed method; this test
    // does. One call carries a float as a slider would, the other has no argument, like a button.
    EXPECT_TRUE(engine.invoke(sm, "set_AudioListinerVolume", 0.25f));
    EXPECT_FLOAT_EQ(rh::AudioListener::volume(engine), 0.25f);
    EXPECT_TRUE(engine.invoke(sm, "buttonClickSound"));
    EXPECT_TRUE(source(sm, SoundManager_Script::kClickSource).isPlaying());
}

}  // namespace
