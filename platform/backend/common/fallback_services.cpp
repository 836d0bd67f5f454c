/*
 * Builds the fallback services and registers them on the engine. Those that answer from settings
 * share one FallbackSettings object, so a change made through FallbackServices::settings() reaches
 * them all. Services that write to the trace or log keep a reference to the engine instead and
 * must not be used after it is gone.
 */
#include "platform/backend/common/fallback_services.h"

#include "platform/backend/common/fallback_app_info.h"
#include "platform/backend/common/fallback_audio_device.h"
#include "platform/backend/common/fallback_cursor.h"
#include "platform/backend/common/fallback_device_calls.h"
#include "platform/backend/common/fallback_network.h"
#include "platform/backend/common/fallback_quality.h"
#include "platform/backend/common/fallback_render_device.h"
#include "platform/backend/common/fallback_screen.h"
#include "platform/backend/common/fallback_web_text.h"
#include "platform/core/engine.h"

namespace rh {

// settings must not be null, because FallbackQuality reads it while being constructed.
FallbackServices& FallbackServices::install(Engine& engine, std::shared_ptr<FallbackSettings> settings) {
    auto services = std::make_shared<FallbackServices>(settings);
    engine.setService<FallbackServices>(services);
    // Each device service is registered under its interface type, the key callers look it up by;
    // AudioWorld, for one, asks for AudioDevice.
    engine.setService<ScreenService>(std::make_shared<FallbackScreen>(settings));
    engine.setService<QualityService>(std::make_shared<FallbackQuality>(engine, settings));
    engine.setService<VideoService>(std::make_shared<FallbackVideo>(engine));
    engine.setService<VibrationService>(std::make_shared<FallbackVibration>(engine));
    engine.setService<UrlService>(std::make_shared<FallbackUrl>(engine));
    engine.setService<NetworkService>(std::make_shared<FallbackNetwork>(settings));
    engine.setService<WebTextService>(std::make_shared<FallbackWebText>(engine, settings));
    engine.setService<AppInfoService>(std::make_shared<FallbackAppInfo>(settings));
    engine.setService<CursorService>(std::make_shared<FallbackCursor>());
    engine.setService<RenderDevice>(std::make_shared<FallbackRenderDevice>());
    engine.setService<AudioDevice>(std::make_shared<FallbackAudioDevice>());
    return *services;
}

FallbackServices* FallbackServices::find(Engine& engine) { return engine.service<FallbackServices>(); }

}  // namespace rh
