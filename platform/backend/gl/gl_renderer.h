#pragma once
// The GLES 3 render device, shared by the desktop window and the browser (WebGL 2): draws a
// render snapshot's camera views, particles and interface with the render assets' meshes and
// materials. Expects a current GL context on the calling thread for every call (GL functions
// from <GLES3/gl3.h>, linked against libGLESv2); it never creates or swaps one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl/gl_fragment_probe.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_snapshot.h"
#include "platform/ui/text_layout.h"

namespace rh {
class Log;
}

namespace rh::gl {

struct RendererOptions {
    float renderScale = 1;   // the 3D views draw at this fraction of the framebuffer, then scale up;
                             // the interface always draws at full resolution
    int msaaSamples = 0;     // 0 or 1 draws without multisampling; clamped to what the driver allows
    int maxParticles = 2000; // particles beyond this many are not drawn
};

class Renderer : public RenderDevice {
public:
    struct Stats {
        int drawCalls = 0;   // GL draw calls of the last render(), pick pass included
        int triangles = 0;
        int culled = 0;      // draw items skipped by layer mask or frustum, summed over views
        int worldPrograms = 0;  // world program variants switched to, summed over passes
    };

    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and makes the fixed buffers; false (with one log line) when the
    // context cannot (no GLES 3 context current, a shader fails).
    bool init();
    bool initialized() const;
    // Releases every GL object; needs the context still current. The destructor does it too.
    void shutdown();
    // Where the renderer's problems go (one line each); null writes them to standard error.
    void setLog(Log* log);

    // The default framebuffer's size in pixels (call on resize, before render()).
    void setFramebufferSize(int width, int height);
    void setOptions(const RendererOptions& options);
    const RendererOptions& options() const;
    // The font the interface's texts are laid out with; not owned, may be null (texts are then
    // skipped). The atlas texture is re-uploaded when its pixels change.
    void setFont(const FontAtlas* font);

    void render(const RenderSnapshot& snapshot, const RenderAssets& assets) override;

    // The last frame's final image as RGBA8, top row first (for PNG screenshots), at the
    // framebuffer's size. Reads the window's back buffer, so call it after render() and before
    // the buffer swap. False before the first frame.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    // Writes readPixels() to a PNG file; false (one log line) when it cannot.
    bool savePng(const std::string& path);

    // The next render() also draws every world draw and interface item with its PickId into an
    // offscreen target at the framebuffer's size (what hides an object hides its id too; an
    // interface item counts where it covers a pixel at least half; a preview image hands on the
    // ids of its camera's models).
    void requestPickPass();
    // Per-pixel PickId (0 = nothing) of the last frame that ran a pick pass, top row first, at
    // the framebuffer's size. False when no pick pass has run yet.
    bool readPickIds(std::vector<uint32_t>& ids, int& width, int& height);

    Stats stats() const;

    // For the benchmarks: draws the snapshot again once per draw call (twice, in fact) into an
    // offscreen target of the framebuffer's size that counts that call's fragments, and lists
    // every call of the frame in drawing order with its counts. Slow; leaves the window's
    // picture undefined until the next render(). False when the probe's target cannot be made.
    bool countFragments(const RenderSnapshot& snapshot, const RenderAssets& assets, std::vector<DrawFragments>& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rh::gl
