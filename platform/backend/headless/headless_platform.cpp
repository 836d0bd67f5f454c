/*
 * Wires the headless services into an engine, finds data files and drives the frame loop. Both
 * install paths register the platform first and then its devices, which share one settings object,
 * so a change made through settings() reaches them all. The loop polls input, advances one fixed
 * step and then asks the callback whether to go on.
 */
#include "platform/backend/headless/headless_platform.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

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

namespace rh {

HeadlessPlatform& HeadlessPlatform::installServices(Engine& engine) {
    // A platform that is already registered is returned untouched, so the device services and
    // whatever state they hold are not replaced by a second call.
    if (auto* existing = engine.service<HeadlessPlatform>()) return *existing;
    auto platform = std::make_shared<HeadlessPlatform>();
    engine.setService<HeadlessPlatform>(platform);
    platform->installDevices(engine);
    return *platform;
}

void HeadlessPlatform::install(Engine& engine) {
    // Only this same object counts as installed; when another HeadlessPlatform is registered, it
    // and its devices are replaced.
    if (engine.service<HeadlessPlatform>() == this) return;
    // Not owned: whoever chose this platform keeps it alive for the engine's life.
    engine.setService<HeadlessPlatform>(std::shared_ptr<HeadlessPlatform>(std::shared_ptr<void>(), this));
    installDevices(engine);
}

void HeadlessPlatform::installDevices(Engine& engine) {
    // The services get the shared pointer rather than a copy of the values, which is what keeps
    // later changes visible to them.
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

std::string HeadlessPlatform::findAssetFile(std::string_view name) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    // The variable names the data folder itself, so no "data" is appended here, unlike the other
    // candidates.
    if (const char* env = std::getenv("REEFHUNT_DATA")) candidates.emplace_back(fs::path(env) / name);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the binary's folder and stops before the filesystem root. A binary at
        // /a/b/bin/game tries /a/b/bin/data, /a/b/data and /a/data, in that order. If the link
        // cannot be read, this whole group is skipped.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            candidates.push_back(dir / "data" / name);
    }
    candidates.push_back(fs::current_path(ec) / "data" / name);
    // The order of the list is the priority: the first path that exists wins. The error code form
    // of exists makes an unreadable path count as missing instead of throwing.
    for (const auto& c : candidates)
        if (fs::exists(c, ec)) return c.string();
    return {};
}

int HeadlessPlatform::run(Engine& engine, FrameCallback afterFrame) {
    int frames = 0;
    // Quit is tested before each frame, so an engine that was already asked to quit runs none. A
    // limit of 3 runs frames 0, 1 and 2.
    while (!engine.quitRequested() && (options_.maxFrames <= 0 || frames < options_.maxFrames)) {
        pollInput(engine.rawInput());
        engine.frame(options_.frameTime);
        ++frames;
        if (afterFrame && !afterFrame(engine)) break;
    }
    // Reached from every way out of the loop, including a callback that returned false.
    engine.quit();
    return 0;
}

}  // namespace rh
