#include "platform/backend/desktop/desktop_platform.h"

#include <GLFW/glfw3.h>
#include <malloc.h>

#include <algorithm>


#include "platform/backend/common/fallback_services.h"
#include "platform/backend/desktop/desktop_app_info.h"
#include "platform/backend/desktop/desktop_network.h"
#include "platform/backend/desktop/desktop_services.h"
#include "platform/backend/desktop/desktop_url.h"
#include "platform/backend/desktop/desktop_vibration.h"
#include "platform/backend/desktop/desktop_video.h"
#include "platform/backend/desktop/desktop_web_text.h"
#include "platform/backend/desktop/gamepad_state.h"
#include "platform/backend/gl/quality_options.h"
#include "platform/backend/gl/gl_debug_overlay.h"
#include "platform/backend/gl/gl_renderer.h"
#ifdef RH_HAS_OPENAL
#include "platform/backend/openal/openal_mixer.h"
#endif
#include "platform/core/data_files.h"
#include "platform/core/debug_snapshot.h"
#include "platform/core/engine.h"
#include "platform/core/frame_clock.h"
#include "platform/device/quality_service.h"
#include "platform/render/render_world.h"
#include "platform/ui/text_layout.h"

namespace rh {

// The engine's render device: the GL renderer, or nothing on the frames a scripted run does not
// look at (the snapshot is still extracted, so a redraw shows the current state). While a
// vibration's shake lasts it draws a shaken copy of the snapshot; while the debug overlay is open
// it collects the overlay's figures each frame and draws the panel over the picture.
class DesktopPlatform::FrameDevice : public RenderDevice {
public:
    FrameDevice(gl::Renderer& renderer, gl::DebugOverlay& overlay, bool drawing)
        : renderer_(renderer), overlay_(overlay), drawing_(drawing) {}
    void attach(Engine& engine, std::shared_ptr<desktop::DesktopVibration> vibration) {
        engine_ = &engine;
        vibration_ = std::move(vibration);
    }
    void setFramebufferSize(int width, int height) { width_ = width, height_ = height; }

    void render(const RenderSnapshot& snapshot, const RenderAssets& assets) override {
        if (overlay_.open() && engine_) collectDebugSnapshot(*engine_, debug_);
        if (drawing_) draw(snapshot, assets);
    }
    // The picture and, when open, the overlay over it.
    void draw(const RenderSnapshot& snapshot, const RenderAssets& assets) {
        renderer_.render(shaken(snapshot), assets);
        if (!overlay_.open()) return;
        if (debug_.frameSamples == 0 && engine_) collectDebugSnapshot(*engine_, debug_);
        const gl::DebugOverlayActions actions = overlay_.draw(debug_, width_, height_, debug_.lastFrameMs() / 1000);
        if (actions.setTimeScale && engine_) engine_->setTimeScale(actions.timeScale);
    }
    // The overlay starts its graph afresh each time it opens.
    void resetDebug() { debug_ = {}; }
    bool drawing() const { return drawing_; }

private:
    // The shaken copy while a shake runs, else the snapshot itself.
    const RenderSnapshot& shaken(const RenderSnapshot& snapshot) {
        if (!vibration_ || !vibration_->shake().active(snapshot.realTime)) return snapshot;
        copy_ = snapshot;  // the vectors keep their capacity, so a warm copy allocates nothing
        desktop::shakeMainCamera(copy_, vibration_->shake().at(snapshot.realTime));
        return copy_;
    }

    gl::Renderer& renderer_;
    gl::DebugOverlay& overlay_;
    bool drawing_;
    Engine* engine_ = nullptr;
    std::shared_ptr<desktop::DesktopVibration> vibration_;
    RenderSnapshot copy_;
    DebugSnapshot debug_;
    int width_ = 1, height_ = 1;
};

DesktopPlatform::DesktopPlatform(const DesktopOptions& options) : options_(options) {}

std::unique_ptr<DesktopPlatform> DesktopPlatform::open(const DesktopOptions& options, std::string& error) {
    // The GL driver allocates and frees its per-frame memory; with glibc's default trimming the
    // heap is handed back and faulted in again every frame, which costs a large part of a frame
    // on a software rasteriser. Keep it.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);

    std::unique_ptr<DesktopPlatform> p(new DesktopPlatform(options));
    desktop::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.visible = options.visible;
    wo.fullScreen = options.fullScreen;
    if (!p->window_.open(wo, error)) return nullptr;
    p->renderer_ = std::make_shared<gl::Renderer>();
    if (!p->renderer_->init()) {
        error = "the GLES 3 renderer did not start";
        return nullptr;
    }

    // Without the font files the game still runs; its texts are just not drawn.
    // The interface measures its texts with the same atlas, so it is baked once for both.
    p->font_ = &interfaceFont();
    p->renderer_->setFont(p->font_);
    // Without the overlay (no Dear ImGui, or its program fails) the game runs the same; F3 says so.
    p->overlay_ = std::make_unique<gl::DebugOverlay>();
    // High-density screens have more pixels per screen coordinate; the panel's text grows with them.
    const float density = std::clamp(float(p->window_.framebufferWidth()) / float(std::max(options.width, 1)), 1.0f, 3.0f);
    if (gl::DebugOverlay::available()) p->overlay_->init(15.0f * density);
    p->device_ = std::make_shared<FrameDevice>(*p->renderer_, *p->overlay_, options.drawEveryFrame);
    return p;
}

DesktopPlatform::~DesktopPlatform() {
    // GL objects go while the window's context is still current.
    if (overlay_) overlay_->shutdown();
    if (renderer_) renderer_->shutdown();
}

void DesktopPlatform::install(Engine& engine) {
    // The services without desktop versions stay the fallback ones.
    FallbackServices::install(engine);
    // Scripted runs play a clip only when their settings ask, and then in the engine's frame
    // time, as reproducibly as the rest.
    desktop::DesktopVideo::Plays plays;
    if (!options_.liveServices) {
        plays = [this] { return settings_.playVideos; };
    }
    video_ = std::make_shared<desktop::DesktopVideo>(
        engine,
        [this](const std::string& file) {
            std::string path = assetPath("videos/" + file);
            return path.empty() ? desktop::videoBesideBinary(file) : path;
        },
        std::move(plays));
    engine.setService<VideoService>(std::static_pointer_cast<VideoService>(video_));
    if (options_.liveServices) {
        desktop::DesktopWebText::install(engine);
        engine.setService<UrlService>(std::make_shared<desktop::DesktopUrl>(engine));
        engine.setService<NetworkService>(std::make_shared<desktop::DesktopNetwork>());
    }
    engine.setService<AppInfoService>(std::make_shared<desktop::DesktopAppInfo>());
    auto vibration = std::make_shared<desktop::DesktopVibration>(engine);
    device_->attach(engine, vibration);
    engine.setService<VibrationService>(vibration);
    engine.setService<ScreenService>(std::make_shared<desktop::DesktopScreen>(window_));
    engine.setService<CursorService>(std::make_shared<desktop::DesktopCursor>(window_));
    engine.setService<RenderDevice>(std::static_pointer_cast<RenderDevice>(device_));
#ifdef RH_HAS_OPENAL
    // Clips come from the data folders first, then from the clips the build synthesised.
    auto nextToBinary = openal::ClipLibrary::inFolders("");
    openal::ClipLibrary clips([this, nextToBinary](const std::string& file) {
        std::string path = assetPath("clips/" + file);
        return path.empty() ? nextToBinary(file) : path;
    });
    engine.setService<AudioDevice>(openal::OpenAlMixer::openDefault(std::move(clips), engine.log()));
#endif
    // A scene of interface alone (the start-up, the menu) still has a picture to draw.
    RenderWorld::of(engine);
    if (font_ && !font_->loaded())
        engine.log().write("Desktop: no interface font (" + font_->error() + "); texts are not drawn");
}

void DesktopPlatform::pollInput(RawInputState& raw) {
    window_.input().fill(raw);
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
        GLFWgamepadstate pad;
        if (glfwJoystickIsGamepad(jid) && glfwGetGamepadState(jid, &pad)) desktop::addGamepad(pad, raw);
    }
}

std::string DesktopPlatform::assetPath(std::string_view name) const {
    return searchDataFile(name).path;
}

void DesktopPlatform::toggleDebugOverlay(Engine& engine) {
    if (!overlay_->initialized()) {
        engine.log().write("Debug overlay: not available in this build");
        return;
    }
    overlay_->toggle();
    if (overlay_->open()) device_->resetDebug();
    engine.log().write(overlay_->open() ? "Debug overlay: open" : "Debug overlay: closed");
}

void DesktopPlatform::beforeFrame(Engine& engine) {
    window_.pollEvents();
    if (options_.liveInput) pollInput(engine.rawInput());
    // F3 from the keyboard or from a script's raw input alike.
    const bool f3 = engine.rawInput().key(Key::F3);
    if (f3 && !f3Held_) toggleDebugOverlay(engine);
    f3Held_ = f3;
    // Over the open panel the mouse is the overlay's: the game then sees no pointer, click or wheel.
    if (options_.liveInput) overlay_->routePointer(engine.rawInput(), framebufferHeight_);
    // Scripted input goes through it as well: what skips a clip must not reach the game.
    if (video_) video_->filterInput(engine.rawInput());
    int interval = options_.swapInterval;
    if (interval < 0) {
        auto* quality = engine.service<QualityService>();
        interval = quality ? quality->vSyncCount() : 1;
    }
    window_.setSwapInterval(interval);
    // Waiting for every second refresh (of a 60 Hz display, as far as the game knows) allows twice the time.
    adaptive_.setBudget(std::max(interval, 1) / 60.0);
    if (auto* quality = engine.service<QualityService>()) {
        gl::RendererOptions wanted =
            gl::rendererOptionsFor(quality->qualityLevel(), quality->qualityLevelCount(), quality->antiAliasing());
        const float floor = gl::renderScaleFloorFor(quality->qualityLevel(), quality->qualityLevelCount());
        adaptive_.setRange({floor, wanted.renderScale, wanted.renderScale});
        adaptiveOn_ = adapting_ && engine.store().getInt(gl::kAdaptiveResolutionKey, 1) != 0;
        if (adaptiveOn_) wanted.renderScale = adaptive_.scale();
        const gl::RendererOptions& now = renderer_->options();
        if (wanted.renderScale != now.renderScale || wanted.msaaSamples != now.msaaSamples ||
            wanted.maxParticles != now.maxParticles)
            renderer_->setOptions(wanted);
    }
    int fw = window_.framebufferWidth(), fh = window_.framebufferHeight();
    if (fw != framebufferWidth_ || fh != framebufferHeight_) {
        framebufferWidth_ = fw;
        framebufferHeight_ = fh;
        window_.followResize();
        renderer_->setFramebufferSize(fw, fh);
        device_->setFramebufferSize(fw, fh);
    }
}

void DesktopPlatform::advanceVideo(double frameTime) {
    if (video_) video_->advance(frameTime);
}

bool DesktopPlatform::step(Engine& engine, double frameTime) {
    if (window_.closeRequested()) return false;
    beforeFrame(engine);
    advanceVideo(frameTime);
    engine.frame(frameTime);
    if (device_->drawing()) window_.swapBuffers();
    return !window_.closeRequested();
}

void DesktopPlatform::redraw(Engine& engine, bool withPickPass) {
    RenderWorld& world = RenderWorld::of(engine);
    if (withPickPass) renderer_->requestPickPass();
    device_->draw(world.lastSnapshot(), world.assets());
}

int DesktopPlatform::run(Engine& engine, FrameCallback afterFrame) {
    FrameClock clock(options_.testClock);
    adapting_ = !options_.testClock;
    while (!engine.quitRequested() && !window_.closeRequested()) {
        beforeFrame(engine);
        // Frame start to frame start, so the time covers the whole loop, the swap's wait
        // included; the engine caps it.
        const double dt = clock.next(window_.time());
        if (adaptiveOn_) adaptive_.frame(dt);
        advanceVideo(dt);
        engine.frame(dt);
        window_.swapBuffers();
        if (afterFrame && !afterFrame(engine)) break;
    }
    adapting_ = adaptiveOn_ = false;
    engine.quit();
    return 0;
}

}  // namespace rh
