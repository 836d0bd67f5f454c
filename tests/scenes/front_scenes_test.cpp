// The start-up, main-menu and ad-test scenes as the game builds them, driven the way a player
// drives them: taps on named objects, slider drags, frames of time.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ad_mediation/tessal_ads.h"
#include "front_end/hint_populate_data.h"
#include "front_end/menus_script_handler.h"
#include "front_end/sound_manager_script.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/sdk/sdk_services.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/game_scenes.h"
#include "services/consent.h"
#include "support/headless_fixture.h"

namespace {

// Build indices handed to loadSceneNow and loadScene, so they have to agree with what
// registerGameScenes sets up. The start-up test ties kMainMenu to the game's own traffic, because
// it waits for scene.load(1).
constexpr int kStartup = 0, kMainMenu = 1, kAdTest = 3;
// The closing true is the consent answer: the declining test expects the same call ending in
// false.
const std::string kInitWithConsent =
    "mediation.initialize(activity,41,\"Reef Hunt\",\"com.reefhunt.game\",\"TessalAds\",true)";

// Shared driver for the tests below. A test launches the game, acts on objects looked up by name,
// then reads the outcome from the scene, the stored preferences or the engine's trace. The trace
// grows from launch onwards, so tests that compare it whole clear it just before the tap they are
// measuring.
class FrontScenesTest : public rh::test::HeadlessFixture {
protected:
    // The services are installed in the initializer list because sdk is a reference and must be
    // bound there. This also puts them in place before the scenes are registered, and so before a
    // test can load one.
    FrontScenesTest() : sdk(rh::SdkServices::install(engine, "")) {
        scenes::registerGameScenes(engine);
    }

    // A player starting the game: the start-up scene, its splash, then the menu's first frames.
    void launch(int menuFrames = 3) {
        // The scene is loaded on the spot, then one frame goes to the start-up scene and the rest
        // to the menu. The default of 3 therefore runs four frames in all.
        engine.loadSceneNow(kStartup);
        frames(1 + menuFrames);
    }
    // The first answer to consent, which every menu visit after it takes for granted.
    void launchWithConsentGiven() {
        // 2 is the value that accepting stores, while declining stores 1. It has to be written
        // before launch, since the menu decides on the consent screen as it opens.
        store->setInt("ConsentValue", 2);
        launch();
    }

    // Searches by name alone and finds hidden objects too, which lets tests ask whether something
    // is not shown. It returns a reference, so gtest's ASSERT macros, which need a void function,
    // cannot be used for the missing case.
    rh::GameObject& object(const std::string& name) {
        rh::GameObject* o = engine.findPath("//" + name);
        // Thrown, so the test stops here and reports the missing name.
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // Depends on the parents as well: an object that is switched on inside a hidden panel counts
    // as not shown. Tests that care about the object's own switch call activeSelf instead.
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    rh::Button& button(const std::string& name) { return *object(name).getComponent<rh::Button>(); }
    // True when the tap reached the button (it was active and interactable).
    bool tap(const std::string& name) {
        // The click goes straight to the button without a hit test, so it works even while the
        // opening cover lies over the menu. Its result is kept before the frame runs, because that
        // frame may carry out a scene load the click asked for. The frame runs even when the click
        // was refused.
        bool clicked = button(name).click();
        frames(1);
        return clicked;
    }
    rh::Slider& slider(const std::string& name) { return *object(name).getComponent<rh::Slider>(); }
    rh::AudioSource& soundSource(const std::string& name) {
        return *object(name).getComponent<rh::AudioSource>();
    }

    // rfind with position 0 can match only at the start of a line, so this counts lines that begin
    // with the prefix. Each comparison adds 0 or 1: "video.play" counts a line such as
    // video.play("Zorvan.mp4"), but not a line that merely mentions it further on.
    int tracedCount(std::string_view prefix) const {
        int n = 0;
        for (const auto& l : engine.trace().lines()) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    // Index of the first trace line equal to `line` at or after `from`, -1 when absent.
    int traceIndex(std::string_view line, int from = 0) const {
        // A negative start turns into a huge unsigned index, so the loop does not run and the
        // answer is -1. An absent result passed on as the next start therefore stays absent.
        const auto& lines = engine.trace().lines();
        for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i)
            if (lines[i] == line) return static_cast<int>(i);
        return -1;
    }

    // Held by reference, so a test that changes load or show times through it changes what the
    // running game sees.
    rh::SdkServices& sdk;
};

TEST_F(FrontScenesTest, StartupPlaysTheSplashSchedulesTheReminderAndOpensTheMenu) {
    launch();
    // The position of the video line becomes the start of the next search. An absent scene load
    // gives -1, which is below that position, so one comparison catches both a missing load and
    // one that came too early.
    int video = traceIndex("video.play(\"Zorvan.mp4\")");
    ASSERT_GE(video, 0);
    EXPECT_GT(traceIndex("scene.load(1)", video), video) << "the menu loads after the video";
    EXPECT_EQ(tracedCount("video.play"), 1);
    EXPECT_TRUE(traced("notification.cancel(1234)"));
    EXPECT_TRUE(
        traced("notification.schedule(1234,86400,\"Reef Hunt\","
               "\"The reef is waiting. Come back and hunt!\")"));
    EXPECT_EQ(engine.activeScene()->name(), "MainMenu");

    // The SDK object came with the start-up scene and stays, under the name the native library
    // sends its messages to.
    TessalAds* ads = TessalAds::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject().name(), "TessalAds");
    EXPECT_EQ(engine.persistentScene().find("TessalAds"), &ads->gameObject());
    EXPECT_EQ(tracedCount("mediation.initialize"), 0) << "advertising waits for the consent answer";
}

TEST_F(FrontScenesTest, FirstRunAsksForConsentAndAcceptingStartsTheSdk) {
    const std::string policy = "We keep your scores and nothing else.";
    // The reply must be in place before launch, because the consent screen puts the fetched policy
    // text on display during the first menu frames.
    platform().webReplies["https://www.reefhunt.com/privacy-policy.txt"] = policy;
    sdk.settings().rewardedLoadSeconds = 0;
    launch();

    EXPECT_TRUE(shown("Consent"));
    EXPECT_EQ(object("Heading").getComponent<rh::Text>()->text, "Consent Required!");
    EXPECT_EQ(object("mText").getComponent<rh::Text>()->text, policy);
    for (const char* b : {"AcceptButton", "DeclineButton", "PrivacyPolicyButton"})
        EXPECT_TRUE(shown(b)) << b;
    // Showing the screen must store nothing. A value written here could later pass for an answer
    // the player did not give.
    EXPECT_FALSE(store->hasKey("ConsentValue"));

    EXPECT_TRUE(tap("PrivacyPolicyButton"));
    EXPECT_TRUE(traced("url.open(\"https://www.reefhunt.com/privacy-policy\")"));
    EXPECT_TRUE(shown("Consent")) << "the privacy link is no answer";

    EXPECT_TRUE(tap("AcceptButton"));
    EXPECT_EQ(store->getInt("ConsentValue", 0), 2);
    EXPECT_FALSE(shown("Consent"));
    EXPECT_TRUE(traced(kInitWithConsent));
    // The tap has already run one frame, in which the SDK was initialized. The video request
    // follows in a later frame, hence the extra two.
    frames(2);
    EXPECT_TRUE(traced("mediation.loadRewardedVideo(4)"))
        << "a rewarded video is readied once the SDK is up";

    // Home from a level: the start-up scene again. Its own SDK object gives way to the first one,
    // the screen closes at once and the SDK is not started twice.
    TessalAds* first = TessalAds::Instance();
    // Unlike loadSceneNow in launch, this load is carried out by the frames that follow, the way
    // the running game changes scenes.
    engine.loadScene(kStartup);
    frames(4);
    EXPECT_EQ(engine.activeScene()->name(), "MainMenu");
    EXPECT_EQ(TessalAds::Instance(), first);
    EXPECT_EQ(engine.findObjectsOfType<TessalAds>(true).size(), 1u);
    EXPECT_FALSE(shown("Consent"));
    EXPECT_EQ(tracedCount("mediation.initialize"), 1);
    // The splash does play again on the way home. The two counts together show that the start-up
    // scene really ran a second time while the SDK was initialized once.
    EXPECT_EQ(tracedCount("video.play"), 2);
}

TEST_F(FrontScenesTest, DecliningIsAskedAgainOnTheNextVisit) {
    // With no network the policy cannot be fetched, so the screen falls back to the text built
    // into Consent.
    platform().networkReachable = false;
    launch();
    EXPECT_EQ(object("mText").getComponent<rh::Text>()->text, Consent::kBuiltInPolicyText);
    EXPECT_TRUE(tap("DeclineButton"));
    EXPECT_EQ(store->getInt("ConsentValue", 0), 1);
    EXPECT_FALSE(shown("Consent"));
    EXPECT_TRUE(
        traced("mediation.initialize(activity,41,\"Reef "
               "Hunt\",\"com.reefhunt.game\",\"TessalAds\",false)"));

    // Declining has stored 1, and the menu closes the question for good only on 2. Reloading the
    // menu is enough to bring it back, without going through start-up.
    engine.loadScene(kMainMenu);
    frames(2);
    EXPECT_TRUE(shown("Consent"));
    EXPECT_TRUE(shown("AcceptButton"));
}

TEST_F(FrontScenesTest, LevelSelectionShowsProgressAndPlayLoadsTheChosenLevel) {
    launchWithConsentGiven();
    EXPECT_FALSE(shown("Consent"));
    EXPECT_TRUE(shown("main_menu_screen"));
    EXPECT_FALSE(shown("level_selection"));

    // Taken as a baseline, so the check measures this one tap whatever was played during launch.
    const int clicksBefore = soundSource("ClickSource").playCount();
    EXPECT_TRUE(tap("playButton"));
    EXPECT_EQ(soundSource("ClickSource").playCount(), clicksBefore + 1) << "menu buttons click";
    EXPECT_FALSE(shown("main_menu_screen"));
    EXPECT_TRUE(shown("level_selection"));
    EXPECT_TRUE(shown("level_1"));
    EXPECT_FALSE(shown("levelLock_1"));
    // Both checks read the object's own switch, because the panel of level 2 is hidden and its
    // lock with it. The lock is already on underneath, so shown would report false for it here.
    EXPECT_FALSE(object("level_2").activeSelf());
    EXPECT_TRUE(object("levelLock_2").activeSelf());
    EXPECT_TRUE(button("playButtonLSS").interactable);
    EXPECT_FALSE(shown("watchVideoButton"));

    // Onto a locked level: play is refused and the video offer appears.
    EXPECT_TRUE(tap("rightArrow"));
    EXPECT_FALSE(shown("level_1"));
    EXPECT_TRUE(shown("level_2"));
    EXPECT_TRUE(shown("levelLock_2"));
    EXPECT_EQ(store->getInt("Selected_level", 0), 2);
    // The refusal comes from the button not being interactable, which makes click return false. A
    // true here would mean that a locked level could be started.
    EXPECT_FALSE(tap("playButtonLSS"));
    EXPECT_TRUE(shown("watchVideoButton"));

    EXPECT_TRUE(tap("leftArrow"));
    EXPECT_TRUE(shown("level_1"));
    EXPECT_EQ(store->getInt("Selected_level", 0), 1);
    EXPECT_TRUE(button("playButtonLSS").interactable);

    // Clicked without tap's extra frame, because the next frame replaces the menu with Level1 and
    // the loading screen could no longer be looked up in it.
    EXPECT_TRUE(button("playButtonLSS").click());
    EXPECT_TRUE(shown("loadingScreenObject"));
    frames(1);
    EXPECT_TRUE(traced("scene.load(\"Level1\")"));
    EXPECT_EQ(engine.activeScene()->name(), "Level1");
    EXPECT_EQ(store->getInt("Selected_level", 0), 1);
}

TEST_F(FrontScenesTest, BackFromLevelSelectionReturnsToTheMainScreen) {
    launchWithConsentGiven();
    EXPECT_TRUE(tap("playButton"));
    EXPECT_TRUE(tap("backButton"));
    EXPECT_TRUE(shown("main_menu_screen"));
    EXPECT_FALSE(shown("level_selection"));
}

TEST_F(FrontScenesTest, AWatchedVideoUnlocksTheNextLevel) {
    // Loading takes no time and the video lasts half a second, so the later advance of 1.0 second
    // carries it past its end and the reward is delivered.
    sdk.settings().rewardedLoadSeconds = 0;
    sdk.settings().showSeconds = 0.5f;
    launch();
    EXPECT_TRUE(tap("AcceptButton"));
    frames(2);
    EXPECT_TRUE(tap("playButton"));
    EXPECT_TRUE(tap("rightArrow"));
    EXPECT_TRUE(tap("watchVideoButton"));
    EXPECT_TRUE(traced("mediation.showRewardedVideo(4)"));
    advance(1.0);

    // Levels are numbered from 1 in the store: 2 means that level 2 is open. The checks after it
    // show that the visible panel was refreshed in place, without moving the selection or
    // reloading the menu.
    EXPECT_EQ(store->getInt("unlockLevel", 0), 2);
    EXPECT_TRUE(shown("level_2"));
    EXPECT_FALSE(shown("levelLock_2"));
    EXPECT_TRUE(button("playButtonLSS").interactable);
    EXPECT_FALSE(shown("watchVideoButton"));
}

// Every button and slider on each menu screen takes a finger at its centre, on a desktop, a
// small window and a phone on its side: inside the screen and not covered by anything.
TEST_F(FrontScenesTest, EveryShownMenuControlIsInsideTheScreenAndTakesAFinger) {
    launchWithConsentGiven();
    rh::EventSystem& events = rh::EventSystem::of(engine);
    // The opening cover takes every touch under it, the outside links included.
    {
        std::vector<rh::Button*> hidden;
        object("main_menu_screen").getComponentsInChildren<rh::Button>(hidden);
        ASSERT_GE(hidden.size(), 3u);
        ASSERT_TRUE(shown("loadingScreenObject"));
        for (rh::Button* b : hidden) {
            auto at = events.screenPoint(b->gameObject(), {0.5f, 0.5f});
            ASSERT_TRUE(at.has_value());
            // The two parts of a hit differ: element is what lies on top at that point, target is
            // the control that would get the touch. The cover is found as an element but is no
            // control, so target stays null.
            rh::EventSystem::Hit hit = events.hitTest(*at);
            EXPECT_EQ(hit.target, nullptr) << b->gameObject().name() << " answers through the cover";
            EXPECT_EQ(hit.element, &object("loadingScreenObject")) << b->gameObject().name();
        }
        // The extra tenth of a second clears the limit itself. The cover has to be gone before the
        // reachability checks, since it would win every hit test.
        advance(Menus_Script_Handler::kLoadingScreenSeconds + 0.1);
        ASSERT_FALSE(shown("loadingScreenObject"));
    }
    // Checks one open screen at three sizes. The caller must have opened that screen first,
    // because hidden controls cannot be hit. A failing ASSERT in here leaves this lambda but not
    // the test, so the screens after it are still checked.
    auto expectReachable = [&](const std::string& screen) {
        std::vector<rh::Button*> buttons;
        std::vector<rh::Slider*> sliders;
        object(screen).getComponentsInChildren<rh::Button>(buttons);
        object(screen).getComponentsInChildren<rh::Slider>(sliders);
        // Buttons and sliders are gathered under their common base, the type that a hit reports as
        // its target, so one pointer comparison serves both kinds.
        std::vector<rh::PointerTarget*> controls(buttons.begin(), buttons.end());
        controls.insert(controls.end(), sliders.begin(), sliders.end());
        ASSERT_GE(controls.size(), 3u) << screen;
        for (rh::Vec2 size : {rh::Vec2{1920, 1080}, rh::Vec2{800, 600}, rh::Vec2{844, 390}}) {
            // The size is captured by value because the event system keeps the callback beyond
            // this statement.
            events.setScreenSource([size] { return size; });
            for (rh::PointerTarget* c : controls) {
                SCOPED_TRACE(screen + ": " + c->gameObject().name() + " at " + std::to_string(int(size.x)) +
                             "x" + std::to_string(int(size.y)));
                // Worked out afresh for each size, since the layout moves with the screen. At 844
                // by 390, a centre at y = 400 would fail the bounds check below.
                auto at = events.screenPoint(c->gameObject(), {0.5f, 0.5f});
                ASSERT_TRUE(at.has_value());
                EXPECT_TRUE(at->x >= 0 && at->y >= 0 && at->x <= size.x && at->y <= size.y);
                rh::EventSystem::Hit hit = events.hitTest(*at);
                EXPECT_EQ(hit.target, c) << "covered by " << (hit.element ? hit.element->name() : "nothing");
            }
        }
        // Drops the override, so the last size, 844 by 390, does not stay in force for whatever
        // runs next.
        events.setScreenSource({});
    };
    expectReachable("main_menu_screen");
    EXPECT_TRUE(tap("settingsButton"));
    expectReachable("settings_Dialoug");
    EXPECT_TRUE(tap("closeSettingsButton"));
    EXPECT_TRUE(tap("playButton"));
    expectReachable("level_selection");
}

TEST_F(FrontScenesTest, SettingsSlidersStoreVolumesAndQualityButtonsPickOnePreset) {
    launchWithConsentGiven();
    EXPECT_FALSE(shown("settings_Dialoug"));
    EXPECT_TRUE(tap("settingsButton"));
    EXPECT_TRUE(shown("settings_Dialoug"));
    EXPECT_TRUE(shown("highCheck")) << "a run starts on the highest preset";

    EXPECT_TRUE(slider("volumeSilder_ref").drag(0.25f));
    EXPECT_TRUE(slider("musicSilder_ref").drag(0.5f));
    EXPECT_FLOAT_EQ(store->getFloat("savedVolume", -1), 0.25f);
    EXPECT_FLOAT_EQ(store->getFloat("savedMusicVolume", -1), 0.5f);
    // The two sliders act at different places: the first sets the listener's volume, the second
    // the volume of the music source alone.
    EXPECT_FLOAT_EQ(rh::AudioListener::volume(engine), 0.25f);
    EXPECT_FLOAT_EQ(soundSource("MusicSource").volume, 0.5f);

    struct Case {
        const char* button;
        const char* check;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {"lowButton",
         "lowCheck",
         {"quality.level(1,false)", "quality.vsync(0)", "quality.antiAliasing(0)"}},
        {"mediumButton",
         "mediumCheck",
         {"quality.level(3,false)", "quality.vsync(0)", "quality.antiAliasing(0)"}},
        {"highButton",
         "highCheck",
         {"quality.level(5,false)", "quality.vsync(0)", "quality.antiAliasing(1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The comparison below is against the whole trace, in order, so lines left from launch or
        // from the previous preset would make it fail.
        engine.trace().clear();
        EXPECT_TRUE(tap(c.button));
        EXPECT_EQ(engine.trace().lines(), c.trace);
        // Exactly one mark may be lit. For lowButton the expected values are true, false, false.
        // Turning check into a std::string makes this compare the text and not the two pointers.
        for (const char* check : {"lowCheck", "mediumCheck", "highCheck"})
            EXPECT_EQ(shown(check), std::string(check) == c.check) << check;
    }

    EXPECT_TRUE(tap("closeSettingsButton"));
    EXPECT_FALSE(shown("settings_Dialoug"));
}

TEST_F(FrontScenesTest, TheSoundManagerSurvivesAMenuReloadAndTakesTheNewSliders) {
    launchWithConsentGiven();
    SoundManager_Script* sound = SoundManager_Script::_instance.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(engine.persistentScene().find("SoundManager"), &sound->gameObject());
    // This reference is used again after the reload, which works because the source lives on along
    // with the manager. The sliders belong to the menu scene and have to be looked up again.
    rh::AudioSource& music = soundSource("MusicSource");
    EXPECT_TRUE(music.isPlaying());
    ASSERT_NE(music.lastPlayed(), nullptr);
    EXPECT_EQ(music.lastPlayed()->name, "MainMenuMusic");
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(tap("settingsButton"));
    EXPECT_TRUE(slider("volumeSilder_ref").drag(0.4f));

    engine.loadScene(kMainMenu);
    frames(2);
    EXPECT_EQ(SoundManager_Script::_instance.get(), sound);
    EXPECT_EQ(engine.findObjectsOfType<SoundManager_Script>(true).size(), 1u);
    EXPECT_TRUE(music.isPlaying());

    // The fresh menu's sliders start at the stored levels and now drive the surviving manager.
    rh::Slider& volume = slider("volumeSilder_ref");
    // The surviving manager must have been pointed at the new menu's slider. If it kept the old
    // one, the drag below would no longer reach the stored volume or the listener.
    EXPECT_EQ(sound->volumeSilder.get(), &volume);
    EXPECT_FLOAT_EQ(volume.value(), 0.4f);
    EXPECT_TRUE(tap("settingsButton"));
    EXPECT_TRUE(volume.drag(0.7f));
    EXPECT_FLOAT_EQ(store->getFloat("savedVolume", -1), 0.7f);
    EXPECT_FLOAT_EQ(rh::AudioListener::volume(engine), 0.7f);
    EXPECT_TRUE(slider("musicSilder_ref").drag(0.2f));
    EXPECT_FLOAT_EQ(music.volume, 0.2f);
}

TEST_F(FrontScenesTest, MenuLinksOpenTheirPages) {
    launchWithConsentGiven();
    const std::map<std::string, std::string> links = {
        {"rateUSButton", Menus_Script_Handler::kRateUsUrl},
        {"moreAppsButton", Menus_Script_Handler::kMoreAppsUrl},
        {"privacyPolicyLink", Menus_Script_Handler::kPrivacyPolicyUrl},
    };
    for (const auto& [name, url] : links) {
        engine.trace().clear();
        EXPECT_TRUE(tap(name));
        // Comparing the whole trace shows that the tap opened the page and caused no other traced
        // call.
        EXPECT_EQ(engine.trace().lines(), std::vector<std::string>{"url.open(\"" + url + "\")"})
            << name;
    }
}

TEST_F(FrontScenesTest, TheLoadingScreenRotatesHintsForFiveSeconds) {
    launchWithConsentGiven();
    EXPECT_TRUE(shown("loadingScreenObject"));
    auto& rotator = *object("hintText").getComponent<Hint_Populate_Data>();
    ASSERT_GE(rotator.hint_data.size(), 5u);
    const rh::Text& text = *object("hintText").getComponent<rh::Text>();
    std::vector<std::string> seen;
    // Samples are taken about one second apart, so neighbours may show the same hint. Samples 0
    // and 2 are two seconds apart and must differ. The four seconds here plus the 1.5 below make
    // 5.5, just past the end of the loading screen.
    for (int i = 0; i < 4; ++i) {
        seen.push_back(text.text);
        advance(1.0);
    }
    // Drawn hints only: the list's last entry is the laid-out line, never drawn.
    const std::string last = Hint_Populate_Data::kPrefix + rotator.hint_data.back();
    for (const auto& line : seen) {
        EXPECT_EQ(line.rfind(Hint_Populate_Data::kPrefix, 0), 0u) << line;
        EXPECT_NE(line, last);
    }
    EXPECT_NE(seen[0], seen[2]) << "a new hint every two seconds";
    advance(1.5);
    EXPECT_FALSE(shown("loadingScreenObject"));
}

TEST_F(FrontScenesTest, AdTestButtonsReachTheAdUtility) {
    launchWithConsentGiven();
    engine.loadScene(kAdTest);
    frames(1);
    ASSERT_EQ(engine.activeScene()->name(), "AdTest");

    struct Case {
        const char* button;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"showInterButton",
         {"mediation.showInterstitial(2)", "analytics.logEvent(\"AdShown\")",
          "analytics.logEvent(\"level_started_1\")", "analytics.logEvent(\"TestEvent\")"}},
        {"showBannerButton", {"banner.create(\"ca-app-pub-reefhunt/banner\",320,50,top)"}},
        {"showLargeBannerButton",
         {"banner.create(\"ca-app-pub-reefhunt/banner\",213,163,395,114)"}},
        {"showRewardedButton", {"mediation.isRewardedVideoAvailable(4)"}},
    };
    // Each expected call is looked up on its own, so a button may trace other lines as well,
    // unlike the quality presets. Clearing first keeps a call made by an earlier button from
    // counting for this one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine.trace().clear();
        EXPECT_TRUE(tap(c.button));
        for (const auto& call : c.calls) EXPECT_TRUE(traced(call)) << call;
    }
    // The tap must succeed and yet leave the trace empty, so this button makes no traced call.
    engine.trace().clear();
    EXPECT_TRUE(tap("getRemoteValuesButton"));
    EXPECT_TRUE(engine.trace().lines().empty());
}

// Scenario paths find an object by its name alone, so within a scene (and the objects it keeps
// across loads) every name must be unique, and the objects the menu and the consent screen point
// at must carry their field's name.
TEST_F(FrontScenesTest, FrontSceneNamesAreUniqueAndFieldObjectsCarryTheFieldName) {
    for (int index : {kStartup, kMainMenu, kAdTest}) {
        SCOPED_TRACE(index);
        engine.loadSceneNow(index);
        // One map for all loaded scenes together, so a kept object that shares its name with one
        // in the current scene is counted twice and reported.
        std::map<std::string, int> names;
        for (rh::Scene* s : engine.loadedScenes())
            s->visit([&](rh::GameObject& o) {
                ++names[o.name()];
                return true;
            });
        for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
        if (index != kMainMenu) continue;

        auto* menu = engine.findObjectOfType<Menus_Script_Handler>(true);
        auto* consent = engine.findObjectOfType<Consent>(true);
        auto* sound = engine.findObjectOfType<SoundManager_Script>(true);
        // Stops here if one of the three is missing, because the table below reads their fields
        // straight away.
        ASSERT_TRUE(menu && consent && sound);
        const std::map<std::string, rh::GameObject*> fields = {
            {"main_menu_screen", menu->main_menu_screen.get()},
            {"level_selection", menu->level_selection.get()},
            {"loadingScreenObject", menu->loadingScreenObject.get()},
            {"settings_Dialoug", menu->settings_Dialoug.get()},
            {"playButtonLSS", menu->playButtonLSS.get()},
            {"watchVideoButton", menu->watchVideoButton.get()},
            {"lowCheck", menu->lowCheck.get()},
            {"mediumCheck", menu->mediumCheck.get()},
            {"highCheck", menu->highCheck.get()},
            {"volumeSilder_ref", &menu->volumeSilder_ref->gameObject()},
            {"musicSilder_ref", &menu->musicSilder_ref->gameObject()},
            {"Heading", &consent->Heading->gameObject()},
            {"mText", &consent->mText->gameObject()},
            {"AcceptButton", consent->AcceptButton.get()},
            {"DeclineButton", consent->DeclineButton.get()},
            {"PrivacyPolicyButton", consent->PrivacyPolicyButton.get()},
        };
        for (const auto& [name, target] : fields) {
            ASSERT_NE(target, nullptr) << name;
            // Since the names were just shown to be unique, finding the same pointer proves that
            // the field refers to the object a scenario path would reach.
            EXPECT_EQ(engine.findPath("//" + name), target) << name;
        }
        ASSERT_EQ(menu->level.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            rh::GameObject* panel = menu->level[static_cast<size_t>(i)].get();
            ASSERT_NE(panel, nullptr);
            // The list counts from 0 and the names from 1: level[0] is level_1 with levelLock_1,
            // and level[7] is level_8 with levelLock_8. The lock is reached by its position among
            // the panel's children, so reordering them breaks this.
            EXPECT_EQ(panel->name(), "level_" + std::to_string(i + 1));
            EXPECT_EQ(panel->child(Menus_Script_Handler::kLockOverlayChild)->name(),
                      "levelLock_" + std::to_string(i + 1));
        }
        EXPECT_EQ(sound->gameObject().childCount(), 4);
        // Menu and sound manager must hold the very same sliders; otherwise a drag on the settings
        // screen would move one that the manager does not know.
        EXPECT_EQ(sound->volumeSilder.get(), menu->volumeSilder_ref.get());
        EXPECT_EQ(sound->musicSilder.get(), menu->musicSilder_ref.get());
    }
}

}  // namespace
