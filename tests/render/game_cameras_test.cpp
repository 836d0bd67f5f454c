// The cameras of the gameplay scene as the render device receives them: the world camera, the
// weapon camera over it, and the objective preview drawing into its texture while the dialog is up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "front_end/sound_manager_script.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/objective_dialoug_video.h"
#include "platform/backend/common/fallback_render_device.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/sdk/sdk_services.h"
#include "platform/ui/button.h"
#include "scenes/game_scenes.h"
#include "shared/my_game_constants.h"
#include "support/headless_fixture.h"

using namespace rh;

namespace {

// Builds the real services and scenes on a headless engine and reads back the last snapshot the
// device was given.
class GameCamerasTest : public test::HeadlessFixture {
protected:
    GameCamerasTest() {
        // The data folder is pointed at the source tree only if the caller has not chosen one;
        // setData_ remembers this, so that the destructor removes only a variable set here.
        if (const char* src = std::getenv("RH_SOURCE_DIR"); src && !std::getenv("REEFHUNT_DATA")) {
            setenv("REEFHUNT_DATA", (std::string(src) + "/data").c_str(), 1);
            setData_ = true;
        }
        // These instances and constants are static and outlive a test's engine, so they are
        // cleared before a new scene is built.
        Gameplay_Script_Handler::gsh.reset();
        ObjectiveDialougVideo::_instance.reset();
        SoundManager_Script::_instance.reset();
        MyGameConstants::resetForTests();
        SdkServices::install(engine, "");
        scenes::registerGameScenes(engine);
    }
    ~GameCamerasTest() override {
        if (setData_) unsetenv("REEFHUNT_DATA");
    }
    const RenderSnapshot& snapshot() {
        return static_cast<FallbackRenderDevice*>(engine.service<RenderDevice>())->lastSnapshot();
    }
    // Finds a camera by its exact layer mask, null if none draws it. The pointer refers into the
    // last snapshot, so look it up again after running frames.
    const CameraView* view(uint32_t mask) {
        for (const CameraView& v : snapshot().cameras)
            if (v.cullingMask == mask) return &v;
        return nullptr;
    }
    bool setData_ = false;
};

TEST_F(GameCamerasTest, WeaponOverTheWorldAndThePreviewIntoItsTexture) {
    // The level choice has to be in the store before the scene loads.
    store->setInt("Selected_level", 1);
    store->setInt("unlockLevel", 1);
    engine.loadSceneNow(engine.sceneIndex("Level1"));
    frames(2);

    const uint32_t worldMask = kLayerAll & ~(kLayerWeapon | kLayerPreview);
    const CameraView* world = view(worldMask);
    const CameraView* weapon = view(kLayerWeapon);
    const CameraView* preview = view(kLayerPreview);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(preview, nullptr) << "the objective dialog is up at the start";
    // The lower depth comes first in the snapshot, so the weapon is drawn over the world; clearing
    // depth only keeps the world's picture behind it.
    EXPECT_LT(world->depth, weapon->depth);
    EXPECT_EQ(weapon->clear, CameraView::Clear::DepthOnly);
    EXPECT_FALSE(weapon->fogged);
    EXPECT_EQ(weapon->target, 0u);
    const TextureId texture = RenderWorld::of(engine).assets().findRenderTarget("objectivePreview");
    EXPECT_NE(texture, 0u);
    EXPECT_EQ(preview->target, texture);
    EXPECT_EQ(Camera::main(engine)->gameObject().name(), "Main Camera");

    Button* ok = engine.findPath("//ObjectiveOkButton")->getComponent<Button>();
    ASSERT_NE(ok, nullptr);
    ok->click();
    // The click closes the dialog, and the frames bring a new snapshot without its camera.
    frames(2);
    EXPECT_EQ(view(kLayerPreview), nullptr) << "the preview camera goes with the dialog";
    EXPECT_NE(view(kLayerWeapon), nullptr);
}

}  // namespace
