#pragma once
// The F3 debug overlay: a Dear ImGui panel over the finished frame with the frame-time graph, the
// live object and routine counts, the time scale (with a slider that sets it) and the latest
// platform trace and log lines. It draws from a DebugSnapshot, plain data the owner collects only
// while the overlay is open; closed, it does nothing at all. ImGui's draw lists are drawn with
// this file's own GLES 3 program into whatever framebuffer is bound (the renderer leaves the
// screen's). Builds without Dear ImGui (the browser's) have no overlay: available() is false and
// nothing opens.
#include <memory>

#include "platform/core/debug_snapshot.h"
#include "platform/core/input.h"

namespace rh {
class Log;
}

namespace rh::gl {

// The pointer as the overlay sees it, in framebuffer pixels from the top-left.
struct DebugOverlayInput {
    bool pointerPresent = false;
    float x = 0, y = 0;
    bool buttons[3] = {false, false, false};  // left, right, middle
    float wheel = 0;                          // notches, positive away from the player
};

// What the player changed in the overlay this frame.
struct DebugOverlayActions {
    bool setTimeScale = false;
    float timeScale = 1;
};

class DebugOverlay {
public:
    DebugOverlay();
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    static bool available();

    // Makes the ImGui context, the font (DejaVu Sans Mono at `fontPixels`, ImGui's own when the
    // file is missing) and the GL objects; needs the context current. False (one log line) when
    // the program does not build or there is no ImGui in this build.
    bool init(float fontPixels = 15, Log* log = nullptr);
    void shutdown();
    bool initialized() const;

    bool open() const { return open_; }
    void setOpen(bool open);
    void toggle() { setOpen(!open_); }

    // The pointer for the next draw().
    void setInput(const DebugOverlayInput& input);
    // True while the pointer is over the panel or drags something in it (as of the last draw):
    // its clicks and wheel are then the overlay's and not the game's.
    bool wantsPointer() const;
    // While open: hands the frame's pointer (raw input, origin bottom-left) to the overlay, and
    // when the panel wants it takes the pointer, its buttons and the wheel away from the game.
    void routePointer(RawInputState& raw, int framebufferHeight);

    // One ImGui frame from `snapshot`, drawn over the bound framebuffer of the given size in
    // pixels; `frameSeconds` is the real time since the last draw. Nothing when closed.
    DebugOverlayActions draw(const DebugSnapshot& snapshot, int framebufferWidth, int framebufferHeight,
                             float frameSeconds);
    // GL draw calls of the last draw() (0 when closed).
    int drawCalls() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool open_ = false;
};

}  // namespace rh::gl
