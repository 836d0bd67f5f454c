#pragma once
// The window a driver plays in, as the drivers see it: stepped a frame at a time, and asked for
// screenshots, picked pixels and new sizes by window scenarios. The program opens it (its
// GameWindow); the drivers never learn which backend draws it.
#include <cstdint>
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
    // Window size in screen coordinates; false with the reason when the window system refused.
    virtual bool resize(int width, int height, std::string& error) = 0;
    virtual int framebufferWidth() const = 0;
    virtual int framebufferHeight() const = 0;
};

}  // namespace drivers
