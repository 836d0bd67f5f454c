#include "platform/backend/headless/headless_platform.h"

#include "platform/backend/headless/headless_app_info.h"
#include "platform/backend/headless/headless_audio_device.h"
#include "platform/backend/headless/headless_cursor.h"
#include "platform/backend/headless/headless_device_calls.h"
#include "platform/backend/headless/headless_network.h"
#include "platform/backend/headless/headless_quality.h"
#include "platform/backend/headless/headless_render_device.h"
#include "platform/backend/headless/headless_screen.h"
#include "platform/backend/headless/headless_web_text.h"
#include "platform/core/engine.h"

// The physics world is written alongside this backend; it is installed as soon as its header
// exists. A build directory configured before it appeared needs a fresh configure to notice.
#if __has_include("platform/physics/physics_world.h")
#include "platform/physics/physics_world.h"
#define RH_HEADLESS_HAS_PHYSICS 1
#endif

namespace rh {

HeadlessPlatform& HeadlessPlatform::install(Engine& engine) {
    if (auto* existing = engine.service<HeadlessPlatform>()) return *existing;

    auto settings = std::make_shared<HeadlessSettings>();
    auto platform = std::make_shared<HeadlessPlatform>(settings);
    engine.setService<HeadlessPlatform>(platform);

    engine.setService<ScreenService>(std::make_shared<HeadlessScreen>(settings));
    engine.setService<QualityService>(std::make_shared<HeadlessQuality>(engine, settings));
    engine.setService<VideoService>(std::make_shared<HeadlessVideo>(engine));
    engine.setService<VibrationService>(std::make_shared<HeadlessVibration>(engine));
    engine.setService<UrlService>(std::make_shared<HeadlessUrl>(engine));
    engine.setService<NetworkService>(std::make_shared<HeadlessNetwork>(settings));
    engine.setService<WebTextService>(std::make_shared<HeadlessWebText>(engine, settings));
    engine.setService<AppInfoService>(std::make_shared<HeadlessAppInfo>(settings));
    engine.setService<CursorService>(std::make_shared<HeadlessCursor>());
    engine.setService<RenderDevice>(std::make_shared<HeadlessRenderDevice>());
    engine.setService<AudioDevice>(std::make_shared<HeadlessAudioDevice>());

#ifdef RH_HEADLESS_HAS_PHYSICS
    PhysicsWorld::install(engine);
#endif
    return *platform;
}

}  // namespace rh
