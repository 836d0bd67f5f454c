#pragma once
// The browser target: a WebGL 2 context on the page's <canvas id="canvas"> with the GL renderer
// as the engine's render device, the OpenAL mixer (Web Audio underneath) as its audio device,
// keyboard and mouse from the page, the page's own services (touches, back, visibility, web
// text, video, URLs) from web_services.h, and the frame loop on the browser's animation frames.
// Nothing here blocks: the browser paints only between two calls of the loop.
#include <memory>
#include <string>

#include "platform/backend/gl/adaptive_resolution.h"
#include "platform/backend/web/logic/web_platform_input.h"
#include "platform/core/frame_clock.h"
#include "platform/device/platform.h"

namespace rh {

class FontAtlas;
namespace gl {
class Renderer;
}
namespace web {
class WebServices;
}

class WebPlatform : public Platform {
public:
    // Makes the WebGL 2 context and starts the renderer; nullptr with the reason when the
    // browser has no WebGL 2 or the renderer cannot start.
    static std::unique_ptr<WebPlatform> open(std::string& error);
    ~WebPlatform() override;

    std::string_view name() const override { return "web"; }
    void install(Engine& engine) override;
    void pollInput(RawInputState& raw) override;
    // Files packed with the page live under /data in its file system.
    std::string assetPath(std::string_view name) const override;
    std::string dataFolder() const override { return {}; }
    // Hands the loop to the browser and returns at once (main() unwinds, the page keeps running);
    // the loop ends when the game asks to quit or the callback says stop.
    int run(Engine& engine, FrameCallback afterFrame = {}) override;

    // One turn of the loop at `now` seconds: canvas size, input, the frame unless the page is
    // hidden. False once the loop should end.
    bool turn(double now);

    gl::Renderer& renderer() { return *renderer_; }
    web::WebPlatformInput& input() { return input_; }

private:
    WebPlatform() = default;
    void fitCanvas();
    void installCallbacks();

    int context_ = 0;
    std::shared_ptr<gl::Renderer> renderer_;
    std::unique_ptr<web::WebServices> services_;
    web::WebPlatformInput input_;
    const FontAtlas* font_ = nullptr;
    Engine* engine_ = nullptr;
    FrameCallback afterFrame_;
    int bufferWidth_ = 0, bufferHeight_ = 0;
    std::string rendererName_;
    bool softwareRenderer_ = false;  // WebGL on a software rasteriser: a smaller 3D budget
    FrameClock clock_;
    bool paused_ = false;
    // The 3D view's scale follows the animation frames' times, except on the test clock or
    // when the player turned it off.
    gl::AdaptiveResolution adaptive_;
    bool adaptiveOn_ = false;
};

}  // namespace rh
