// The browser tests aim their touches with the probe's answers, so they must be where a finger
// really reaches: a tap at an element's reported centre clicks it, a fish placed in front of the
// camera is reported where it is drawn, and a covered button is not "usable".
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "drivers/test_probe.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "platform/core/engine.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_fish_swim.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_set.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace {

using nlohmann::json;

class TestProbe : public ::testing::Test {
protected:
    void SetUp() override {
        app::GameSetupOptions options;
        options.echoLog = false;
        game = app::createGame(options);
        engine().store().setInt("ConsentValue", 2);
        engine().loadSceneNow(0);
        for (int i = 0; i < 900 && !inScene("MainMenu"); ++i) frames(1);
        frames(6 * 60);  // past the menu's opening cover, which takes every touch
        ASSERT_TRUE(inScene("MainMenu"));
    }
    rh::Engine& engine() { return *game.engine; }
    bool inScene(const char* name) { return engine().activeScene() && engine().activeScene()->name() == name; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(1.0 / 60.0);
    }
    json ask(const std::string& query) { return json::parse(drivers::probe(engine(), query)); }
    // A finger tap where the probe says the element's centre is (the probe counts from the top).
    void tapCentre(const json& e) {
        const double h = e["screenHeight"];
        rh::EventSystem::of(engine()).scriptedTap(
            {float(e["x"].get<double>() + e["w"].get<double>() / 2), float(h - (e["y"].get<double>() + e["h"].get<double>() / 2))});
        frames(2);
    }

    app::GameInstance game;
};

TEST_F(TestProbe, ATapAtAnElementsReportedCentreClicksIt) {
    EXPECT_EQ(ask("scene")["scene"], "MainMenu");
    // Tests count their waits in the frames the answers carry.
    EXPECT_EQ(ask("scene")["frame"].get<double>(), double(engine().frameCount()));
    json play = ask("element playButton");
    ASSERT_TRUE(play["shown"]) << play;
    EXPECT_TRUE(play["usable"]) << play;
    const double w = play["screenWidth"], h = play["screenHeight"];
    EXPECT_GT(play["w"].get<double>(), 0);
    EXPECT_GE(play["x"].get<double>(), 0);
    EXPECT_LE(play["x"].get<double>() + play["w"].get<double>(), w);
    EXPECT_GE(play["y"].get<double>(), 0);
    EXPECT_LE(play["y"].get<double>() + play["h"].get<double>(), h);
    EXPECT_FALSE(ask("element level_selection")["shown"]);
    const std::string centre = std::to_string(play["x"].get<double>() + play["w"].get<double>() / 2) + " " +
                               std::to_string(play["y"].get<double>() + play["h"].get<double>() / 2);
    EXPECT_EQ(ask("hit " + centre)["target"], "playButton");
    EXPECT_TRUE(ask("hit 12").contains("error"));
    tapCentre(play);
    EXPECT_TRUE(ask("element level_selection")["shown"]);

    // Missing and unknown things answer plainly.
    EXPECT_FALSE(ask("element noSuchThing")["shown"]);
    EXPECT_TRUE(ask("slider playButton").contains("error"));
    EXPECT_TRUE(ask("warp 9").contains("error"));
    EXPECT_TRUE(ask("element").contains("error"));
}

TEST_F(TestProbe, ADialogOverAButtonMakesItUnusableAndSlidersReportTheirValue) {
    tapCentre(ask("element settingsButton"));
    ASSERT_TRUE(ask("element settings_Dialoug")["shown"]);
    EXPECT_EQ(ask("element SettingsTitle")["text"], "SETTINGS") << "a label says what it reads";
    EXPECT_FALSE(ask("element settings_Dialoug").contains("text"));
    json play = ask("element playButton");
    EXPECT_TRUE(play["shown"]);
    EXPECT_FALSE(play["usable"]) << "the settings dialog covers the play button";
    json volume = ask("slider volumeSilder_ref");
    ASSERT_TRUE(volume["usable"]) << volume;
    // A tap a quarter of the way along the track sets about a quarter.
    const double h = volume["screenHeight"];
    rh::EventSystem::of(engine()).scriptedTap({float(volume["x"].get<double>() + volume["w"].get<double>() * 0.25),
                                               float(h - (volume["y"].get<double>() + volume["h"].get<double>() / 2))});
    frames(2);
    EXPECT_NEAR(ask("slider volumeSilder_ref")["value"].get<double>(), 0.25, 0.08);
    EXPECT_NEAR(engine().store().getFloat("savedVolume", -1), ask("slider volumeSilder_ref")["value"].get<double>(), 1e-6);
}

TEST_F(TestProbe, TheTargetIsReportedWhereItIsOnTheScreen) {
    EXPECT_FALSE(ask("target")["found"]) << "no fish to hunt in the menu";
    engine().loadScene("Level1");
    frames(150);
    ASSERT_TRUE(inScene("Level1"));
    tapCentre(ask("element ObjectiveOkButton"));
    frames(150);
    json stick = ask("stick"), pad = ask("pad");
    EXPECT_GT(stick["range"].get<double>(), 0) << stick;
    EXPECT_GT(pad["degreesPerPixel"].get<double>(), 0) << pad;
    EXPECT_GT(pad["w"].get<double>(), 0) << pad;

    rh::Camera* camera = rh::Camera::main(engine());
    ASSERT_NE(camera, nullptr);
    auto* fish = engine().findObjectOfType<KitCharacterDamage>();
    ASSERT_NE(fish, nullptr);
    const rh::Vec3 eye = camera->transform().position(), f = camera->transform().forward();
    const rh::Vec3 r = camera->transform().right(), u = camera->transform().up();
    struct Case {
        const char* where;
        rh::Vec3 offset;  // right, up, forward of the camera
        double yaw, pitch;
        int side, height;  // -1, 0, +1: left/centre/right, above/centre/below on the screen
        bool ahead;
    };
    // The level's other fish far away, so the one placed below is the only one within reach.
    KitCharacterDamage* other = nullptr;
    for (auto& level : Gameplay_Script_Handler::gsh->totalLevels) {
        auto* models = level ? level->getComponent<LevelModels>() : nullptr;
        if (!models || !level->activeInHierarchy() || !models->enemies) continue;
        std::vector<KitCharacterDamage*> enemies;
        models->enemies->getComponentsInChildren<KitCharacterDamage>(enemies);
        for (KitCharacterDamage* candidate : enemies) {
            if (candidate == fish) continue;
            if (!other && candidate->currentFish == fish->currentFish) other = candidate;
            candidate->transform().setPosition(eye - f * 1000.0f);
        }
    }
    ASSERT_NE(other, nullptr) << "no second fish of the first one's kind in level 1";
    const Case cases[] = {
        {"straight ahead", {0, 0, 2}, 0, 0, 0, 0, true},
        {"to the right", {1, 0, 2}, 26.565, 0, 1, 0, true},
        {"above", {0, 1, 2}, 0, 26.565, 0, -1, true},
        {"behind", {0, 0, -2}, 180, 0, 0, 0, false},
    };
    json view = ask("view");
    ASSERT_TRUE(view["found"]) << view;
    EXPECT_NEAR(view["px"].get<double>(), eye.x, 1e-4);
    EXPECT_NEAR(view["pz"].get<double>(), eye.z, 1e-4);
    EXPECT_EQ(view["fieldOfView"].get<double>(), camera->fieldOfView);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        fish->transform().setPosition(eye + r * c.offset.x + u * c.offset.y + f * c.offset.z);
        json t = ask("target");
        ASSERT_TRUE(t["found"]) << t;
        EXPECT_NEAR(std::fabs(t["yaw"].get<double>()), c.yaw, 0.05) << t;
        EXPECT_NEAR(t["pitch"].get<double>(), c.pitch, 0.05) << t;
        EXPECT_EQ(t["ahead"].get<bool>(), c.ahead) << t;
        if (!c.ahead) {
            EXPECT_FALSE(t.contains("x"));
            continue;
        }
        const double cx = t["screenWidth"].get<double>() / 2, cy = t["screenHeight"].get<double>() / 2;
        const double x = t["x"], y = t["y"];
        EXPECT_EQ((x > cx + 1) - (x < cx - 1), c.side) << t;
        EXPECT_EQ((y > cy + 1) - (y < cy - 1), c.height) << t;
        // The box the fish covers holds the point it is reported at.
        ASSERT_TRUE(t.contains("boxW")) << t;
        EXPECT_GT(t["boxW"].get<double>(), 0) << t;
        EXPECT_LE(t["boxX"].get<double>(), x) << t;
        EXPECT_GE(t["boxX"].get<double>() + t["boxW"].get<double>(), x) << t;
        EXPECT_LE(t["boxY"].get<double>(), y) << t;
        EXPECT_GE(t["boxY"].get<double>() + t["boxH"].get<double>(), y) << t;
    }
    // Twice as far away, the fish looks about half as large.
    {
        fish->transform().setPosition(eye + f * 4.0f);
        const double near = ask("target")["boxW"].get<double>();
        fish->transform().setPosition(eye + f * 8.0f);
        const double far = ask("target")["boxW"].get<double>();
        EXPECT_NEAR(near / far, 2.0, 0.3) << near << " " << far;
    }

    // A fish swimming across the view is led by what it swims while the spear flies, and the
    // aim is raised by what the spear sinks.
    {
        auto* swim = fish->gameObject().getComponent<KitFishSwim>();
        KitWeapon* gun = engine().findObjectOfType<KitWeaponSet>()->currentWeaponComponent();
        ASSERT_TRUE(swim && gun);
        fish->transform().setPositionAndRotation(eye + f * 10.0f, rh::lookRotation(r));
        const double flight = 10.0 / gun->spearSpeed;
        json t = ask("target");
        EXPECT_NEAR(t["yaw"].get<double>(), 0, 0.05) << t;
        EXPECT_NEAR(t["aimYaw"].get<double>(), std::atan2(swim->swimSpeed * flight, 10.0) * 180 / M_PI, 0.05) << t;
        EXPECT_NEAR(t["aimPitch"].get<double>(), std::atan2(0.5 * gun->spearSink * flight * flight, 10.0) * 180 / M_PI, 0.05) << t;
    }

    // Of two fish within reach the one nearer the crosshair is the target, even when the other
    // is closer; asked for by its id, a fish stays the target when another comes into the
    // crosshair, until it dies.
    fish->transform().setPosition(eye + f * 8.0f + r * 0.5f);
    other->transform().setPosition(eye + f * 3.0f + r * 3.0f);
    json aimed = ask("target");
    ASSERT_TRUE(aimed["found"]) << aimed;
    EXPECT_NEAR(aimed["distance"].get<double>(), std::hypot(8.0, 0.5), 1e-3) << "not the fish in the crosshair: " << aimed;
    const std::string id = aimed["id"];
    other->transform().setPosition(eye + f * 3.0f);
    EXPECT_NE(ask("target")["id"], id) << "the fish now straight ahead is not the target";
    json kept = ask("target " + id);
    ASSERT_TRUE(kept["found"]) << kept;
    EXPECT_EQ(kept["id"], id);
    fish->hitPoints = 0;
    EXPECT_FALSE(ask("target " + id)["found"]) << "a dead fish is still the target";
}

}  // namespace
