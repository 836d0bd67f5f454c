#pragma once
// The window a driver plays in, as the drivers see it: stepped a frame at a time, and asked for
// screenshots, picked pixels and new sizes by window scenarios. The program opens it (its
// GameWindow); the drivers never learn which backend draws it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace drivers {

class DrivenWindow {
public:
    virtual ~DrivenWindow() = default;

    // One frame of `frameTime` seconds, shown; false once the window has been closed.
    virtual bool step(rh::Engine& engine, double frameTime) = 0;
    // The picture on screen now (the last frame drawn again) as a PNG.
    virtual bool screenshot(rh::Engine& engine, const std::string& path, std::string& error) = 0;
    // How many pixels of the picture on screen now show one of `ids` (pick ids: object slot
    // index + 1); -1 with the reason when the pick pass cannot be read.
    virtual long pickedPixels(rh::Engine& engine, const std::vector<uint32_t>& ids, std::string& error) = 0;
    // The same split by a rectangle of framebuffer pixels (from the top-left corner): how many
    // of them lie inside it, and how many lie outside it by more than a pixel. False with the
    // reason when the pick pass cannot be read.
    struct PixelBox {
        int x = 0, y = 0, width = 0, height = 0;
    };
    virtual bool pickedPixelsIn(rh::Engine& engine, const std::vector<uint32_t>& ids, PixelBox box, long& inside,
                                long& outside, std::string& error) = 0;
    // The pick pass of the picture on screen now (the last frame drawn again): one pick id per
    // framebuffer pixel, top row first; false with the reason when it cannot be read.
    virtual bool pickIds(rh::Engine& engine, std::vector<uint32_t>& ids, int& width, int& height,
                         std::string& error) = 0;
    // The platform's own frame loop, the one a player's game runs in, with `afterFrame` after
    // each frame shown (false ends it).
    virtual void run(rh::Engine& engine, std::function<bool(rh::Engine&)> afterFrame) = 0;
    // Input from a test player at the keyboard and mouse, delivered through the window's own
    // event callbacks as the window system's events are: a letter key, a mouse button (0 the
    // left, 1 the right), the cursor in window coordinates (origin top-left). It reaches the
    // game in the next frame's input phase.
    virtual void sendKey(char letter, bool down) = 0;
    virtual void sendMouseButton(int button, bool down) = 0;
    virtual void sendCursor(double x, double y) = 0;
    virtual int windowWidth() const = 0;
    virtual int windowHeight() const = 0;
    // Window size in screen coordinates; false with the reason when the window system refused.
    virtual bool resize(int width, int height, std::string& error) = 0;
    virtual int framebufferWidth() const = 0;
    virtual int framebufferHeight() const = 0;
    // Whether videos play for real (in the frames' time) rather than end as soon as asked for.
    virtual void setPlayVideos(bool play) = 0;
};

}  // namespace drivers
