#include "platform/backend/web/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/backend/common/fallback_services.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/backend/gl/quality_options.h"
#include "platform/backend/openal/openal_mixer.h"
#include "platform/backend/web/logic/page_query.h"
#include "platform/backend/web/logic/scene_budget.h"
#include "platform/backend/web/browser_page.h"
#include "platform/backend/web/web_platform_clips.h"
#include "platform/backend/web/web_services.h"
#include "platform/core/engine.h"
#include "platform/device/cursor_service.h"
#include "platform/device/quality_service.h"
#include "platform/render/render_world.h"
#include "platform/ui/text_layout.h"

namespace rh {

namespace {

constexpr const char* kCanvas = "#canvas";

// The name of the GPU behind the WebGL context where the browser tells it (it may keep it to
// itself), else the context's own renderer name, written into `out` (`size` bytes with the NUL).
EM_JS(void, rh_webgl_renderer_name, (char* out, int size), {
    const gl = typeof GLctx !== "undefined" ? GLctx : Module.ctx;
    let name = "";
    try {
        const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
        name = (info && gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) || (gl && gl.getParameter(gl.RENDERER)) || "";
    } catch (e) {
    }
    stringToUTF8(String(name), out, size);
});

// Pointer lock is the browser's cursor capture. It is granted only inside a click or key
// handler, so a request made from a frame waits for the player's next one.
class WebCursor : public CursorService {
public:
    explicit WebCursor(web::WebPlatformInput& input) : input_(input) {}
    void setCaptured(bool captured) override {
        if (captured) emscripten_request_pointerlock(kCanvas, EM_TRUE);
        else emscripten_exit_pointerlock();
    }
    bool captured() const override { return input_.captured(); }

private:
    web::WebPlatformInput& input_;
};

web::WebPlatformInput& inputOf(void* user) { return static_cast<WebPlatform*>(user)->input(); }

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    const bool known = inputOf(user).onKey(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN);
    // The game's keys are the game's: no scrolling on space or arrows, no focus moving on tab.
    // The function keys stay the browser's (reload, full screen, its tools).
    const bool functionKey = e->code[0] == 'F' && e->code[1] >= '1' && e->code[1] <= '9';
    return known && !functionKey;
}

EM_BOOL onMouseButton(int type, const EmscriptenMouseEvent* e, void* user) {
    inputOf(user).onMouseButton(e->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    return EM_FALSE;  // the page still sees the click (audio unlock, full screen on first tap)
}

EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* e, void* user) {
    inputOf(user).onMouseMove(static_cast<double>(e->targetX), static_cast<double>(e->targetY),
                              static_cast<double>(e->movementX), static_cast<double>(e->movementY));
    return EM_FALSE;
}

EM_BOOL onMouseInside(int type, const EmscriptenMouseEvent*, void* user) {
    inputOf(user).onPointerInside(type == EMSCRIPTEN_EVENT_MOUSEENTER);
    return EM_FALSE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* user) {
    // Pixels, lines or pages per event, depending on the device; a notch is about 100 pixels
    // or 3 lines.
    double notches = e->deltaY;
    if (e->deltaMode == DOM_DELTA_PIXEL) notches /= 100.0;
    else if (e->deltaMode == DOM_DELTA_LINE) notches /= 3.0;
    inputOf(user).onWheel(notches);
    return EM_TRUE;  // the page itself never scrolls
}

EM_BOOL onPointerLock(int, const EmscriptenPointerlockChangeEvent* e, void* user) {
    inputOf(user).setCaptured(e->isActive);
    return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
    inputOf(user).releaseAll();
    return EM_FALSE;
}

void loopTurn(void* user) {
    auto* platform = static_cast<WebPlatform*>(user);
    if (!platform->turn(emscripten_get_now() / 1000.0)) emscripten_cancel_main_loop();
}

}  // namespace

std::unique_ptr<WebPlatform> WebPlatform::open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The renderer does its own multisampling where the quality asks for it.
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        error = "this browser gives no WebGL 2 context on " + std::string(kCanvas);
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);

    std::unique_ptr<WebPlatform> p(new WebPlatform());
    p->context_ = static_cast<int>(context);
    p->renderer_ = std::make_shared<gl::Renderer>();
    if (!p->renderer_->init()) {
        error = "the WebGL 2 renderer did not start";
        return nullptr;
    }
    // The interface measures its texts with the same atlas, so it is baked once for both.
    p->font_ = &interfaceFont();
    p->renderer_->setFont(p->font_);
    char name[256] = {};
    rh_webgl_renderer_name(name, int(sizeof name));
    p->rendererName_ = name;
    p->softwareRenderer_ = web::isSoftwareRenderer(p->rendererName_.c_str());
    p->clock_ = FrameClock(web::testClockAsked(web::pageQuery()));
    p->fitCanvas();
    return p;
}

WebPlatform::~WebPlatform() {
    if (renderer_) renderer_->shutdown();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebPlatform::installCallbacks() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouseButton);
    // Released anywhere: a drag that leaves the canvas still lets go.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouseButton);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouseMove);
    emscripten_set_mouseenter_callback(kCanvas, this, EM_TRUE, onMouseInside);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, onMouseInside);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, onWheel);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onPointerLock);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
}

void WebPlatform::install(Engine& engine) {
    engine_ = &engine;
    // The fallback services first; the page's own replace what the browser can do.
    FallbackServices::install(engine);
    services_ = web::installWebServices(engine, engine.log(), [this](std::string_view name) { return assetPath(name); });
    engine.setService<CursorService>(std::make_shared<WebCursor>(input_));
    engine.setService<RenderDevice>(std::static_pointer_cast<RenderDevice>(renderer_));
    renderer_->setLog(&engine.log());
    Log& log = engine.log();
    openal::ClipLibrary clips([this, &log](const std::string& file) {
        return web::playableClip(file, [this](std::string_view name) { return assetPath(name); }, log);
    });
    engine.setService<AudioDevice>(openal::OpenAlMixer::openDefault(std::move(clips), engine.log()));
    // A scene of interface alone (the start-up, the menu) still has a picture to draw.
    RenderWorld::of(engine);
    if (font_ && !font_->loaded())
        engine.log().write("Web: no interface font (" + font_->error() + "); texts are not drawn");
    if (softwareRenderer_)
        engine.log().write("Web: software WebGL (" + rendererName_ + "); the picture draws within 854x480 pixels, the 3D view more when there is room");
    if (clock_.testClock()) engine.log().write("Web: test clock (every frame is 1/60 s of game time)");
    installCallbacks();
}

void WebPlatform::pollInput(RawInputState& raw) {
    input_.fill(raw);
    if (services_) web::pollWebServices(*services_, raw);
}

std::string WebPlatform::assetPath(std::string_view name) const {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::path("/data") / name;
    return std::filesystem::is_regular_file(path, ec) ? path.string() : std::string();
}

// The drawing buffer follows the canvas's laid-out size in device pixels, so the picture is
// sharp on high-density screens and the interface is fitted to what the player sees; the 3D
// view draws at the quality's scale within its pixel budget.
void WebPlatform::fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = web::bufferRatio(emscripten_get_device_pixel_ratio(), cssWidth, cssHeight, softwareRenderer_);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    input_.setSizes(cssWidth, cssHeight, width, height);
    if (width != bufferWidth_ || height != bufferHeight_) {
        bufferWidth_ = width;
        bufferHeight_ = height;
        emscripten_set_canvas_element_size(kCanvas, width, height);
        renderer_->setFramebufferSize(width, height);
    }
    // The graphics quality as the desktop reads it, with the 3D view kept within its budget,
    // or moving within the range adaptive resolution gives it.
    gl::RendererOptions options = renderer_->options();
    float floor = 1;
    if (auto* quality = engine_ ? engine_->service<QualityService>() : nullptr) {
        options = gl::rendererOptionsFor(quality->qualityLevel(), quality->qualityLevelCount(), quality->antiAliasing());
        floor = gl::renderScaleFloorFor(quality->qualityLevel(), quality->qualityLevelCount());
    } else {
        options.renderScale = floor;
    }
    const web::SceneScaleRange range = web::sceneScaleRange(floor, options.renderScale, width, height, softwareRenderer_);
    adaptive_.setRange({range.floor, range.start, range.ceiling});
    adaptiveOn_ = !clock_.testClock() && engine_ && engine_->store().getInt(gl::kAdaptiveResolutionKey, 1) != 0;
    options.renderScale = adaptiveOn_ ? adaptive_.scale() : range.start;
    const gl::RendererOptions& now = renderer_->options();
    if (options.renderScale != now.renderScale || options.msaaSamples != now.msaaSamples ||
        options.maxParticles != now.maxParticles)
        renderer_->setOptions(options);
}

bool WebPlatform::turn(double now) {
    Engine& engine = *engine_;
    if (engine.quitRequested()) {
        engine.quit();
        return false;
    }
    fitCanvas();
    // Hidden, the game pauses: no frames and no time passing, so nothing happens unseen and
    // the first frame back does not jump by the time away.
    if (services_ && !web::pageVisible(*services_)) {
        paused_ = true;
        return true;
    }
    if (paused_) {
        paused_ = false;
        clock_.resume();
    }
    pollInput(engine.rawInput());
    // Frame start to frame start (the engine caps it), or 1/60 s on the test clock.
    const double dt = clock_.next(now);
    if (adaptiveOn_) adaptive_.frame(dt);
    engine.frame(dt);
    if (afterFrame_ && !afterFrame_(engine)) {
        engine.quit();
        return false;
    }
    return true;
}

int WebPlatform::run(Engine& engine, FrameCallback afterFrame) {
    engine_ = &engine;
    afterFrame_ = std::move(afterFrame);
    // 0 frames per second: the browser's animation frames, paced by the display. The loop is
    // started without unwinding, so the caller's objects live on.
    emscripten_set_main_loop_arg(loopTurn, this, 0, EM_FALSE);
    return 0;
}

}  // namespace rh
