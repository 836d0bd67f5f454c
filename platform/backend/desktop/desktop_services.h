#pragma once
// The device services the window answers itself: the screen (framebuffer size, the monitor's
// density) and the cursor. Both hold the window weakly through the platform, which outlives
// every frame that asks them.
#include "platform/backend/desktop/desktop_window.h"
#include "platform/device/cursor_service.h"
#include "platform/device/screen_service.h"

namespace rh::desktop {

class DesktopScreen : public ScreenService {
public:
    explicit DesktopScreen(DesktopWindow& window) : window_(window) {}
    int width() const override { return window_.framebufferWidth(); }
    int height() const override { return window_.framebufferHeight(); }
    float dpi() const override { return window_.dpi(); }

private:
    DesktopWindow& window_;
};

class DesktopCursor : public CursorService {
public:
    explicit DesktopCursor(DesktopWindow& window) : window_(window) {}
    void setCaptured(bool captured) override { window_.setCursorCaptured(captured); }
    bool captured() const override { return window_.input().captured(); }

private:
    DesktopWindow& window_;
};

}  // namespace rh::desktop
