#include "platform/backend/headless/headless_platform.h"

#include "platform/backend/common/fallback_app_info.h"
#include "platform/backend/common/fallback_audio_device.h"
#include "platform/backend/common/fallback_cursor.h"
#include "platform/backend/common/fallback_device_calls.h"
#include "platform/backend/common/fallback_network.h"
#include "platform/backend/common/fallback_quality.h"
#include "platform/backend/common/fallback_render_device.h"
#include "platform/backend/common/fallback_screen.h"
#include "platform/backend/common/fallback_web_text.h"
#include "platform/core/data_files.h"
#include "platform/core/engine.h"

namespace rh {

HeadlessPlatform& HeadlessPlatform::installServices(Engine& engine) {
    if (auto* existing = engine.service<HeadlessPlatform>()) return *existing;
    auto platform = std::make_shared<HeadlessPlatform>();
    engine.setService<HeadlessPlatform>(platform);
    platform->installDevices(engine);
    return *platform;
}

void HeadlessPlatform::install(Engine& engine) {
    if (engine.service<HeadlessPlatform>() == this) return;
    // Not owned: whoever chose this platform keeps it alive for the engine's life.
    engine.setService<HeadlessPlatform>(std::shared_ptr<HeadlessPlatform>(std::shared_ptr<void>(), this));
    installDevices(engine);
}

void HeadlessPlatform::installDevices(Engine& engine) {
    const auto& settings = settings_;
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
}

void HeadlessPlatform::pollInput(RawInputState&) {}

std::string HeadlessPlatform::assetPath(std::string_view name) const { return findAssetFile(name); }

std::string HeadlessPlatform::findAssetFile(std::string_view name) { return searchDataFile(name).path; }

int HeadlessPlatform::run(Engine& engine, FrameCallback afterFrame) {
    int frames = 0;
    while (!engine.quitRequested() && (options_.maxFrames <= 0 || frames < options_.maxFrames)) {
        pollInput(engine.rawInput());
        engine.frame(options_.frameTime);
        ++frames;
        if (afterFrame && !afterFrame(engine)) break;
    }
    engine.quit();
    return 0;
}

}  // namespace rh
