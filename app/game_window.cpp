/*
 * Gives the game a desktop window that can also be driven and inspected by code. GameWindow::open
 * translates the options for the desktop platform and wraps the result; input sent through the
 * wrapper is delivered to the window as key, button and cursor events. Checks on the picture
 * redraw the current frame first, either as a normal image or as a map of ids per pixel that the
 * counting methods read. A build without the desktop backend keeps the same interface, but its
 * open fails with a message.
 */
#include "app/game_window.h"

#include <algorithm>
#include <cstdlib>

#ifdef RH_HAS_DESKTOP
#include <GLFW/glfw3.h>

#include "platform/backend/desktop/desktop_platform.h"
#include "platform/backend/gl/gl_renderer.h"
#endif

namespace app {

// A variable that is set but empty counts as no display. This stays outside the conditional part
// because callers ask it in builds without a window backend as well.
bool GameWindow::displayPresent() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

#ifdef RH_HAS_DESKTOP

namespace {

class DesktopGameWindow : public GameWindow {
public:
    explicit DesktopGameWindow(std::unique_ptr<rh::DesktopPlatform> desktop) : desktop_(std::move(desktop)) {}

    rh::Platform& platform() override { return *desktop_; }
    bool step(rh::Engine& engine, double frameTime) override { return desktop_->step(engine, frameTime); }

    bool screenshot(rh::Engine& engine, const std::string& path, std::string& error) override {
        ensureDrawn(engine);
        desktop_->redraw(engine, false);
        if (desktop_->renderer().savePng(path)) return true;
        error = "cannot write the screenshot " + path;
        return false;
    }

    // The true asks redraw for the pick pass that readPickIds then reads, so the ids belong to the
    // current state and not to an earlier frame.
    bool pickIds(rh::Engine& engine, std::vector<uint32_t>& ids, int& width, int& height, std::string& error) override {
        ensureDrawn(engine);
        desktop_->redraw(engine, true);
        if (desktop_->renderer().readPickIds(ids, width, height)) return true;
        error = "the renderer has no pick pass to read";
        return false;
    }

    // Returns -1 when the ids cannot be read, which callers must keep apart from 0, meaning that
    // none of them is on screen. Id 0 is never counted, even if listed. With ids 7 and 3 and
    // pixels 0, 3, 7, 7 the count is 3.
    long pickedPixels(rh::Engine& engine, const std::vector<uint32_t>& ids, std::string& error) override {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        if (!pickIds(engine, pixels, w, h, error)) return -1;
        // The binary search needs sorted ids, and the caller's list is const and may come in any
        // order.
        std::vector<uint32_t> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        long count = 0;
        for (uint32_t id : pixels)
            if (id != 0 && std::binary_search(sorted.begin(), sorted.end(), id)) ++count;
        return count;
    }

    // On failure inside and outside keep whatever the caller had in them.
    bool pickedPixelsIn(rh::Engine& engine, const std::vector<uint32_t>& ids, PixelBox box, long& inside,
                        long& outside, std::string& error) override {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        if (!pickIds(engine, pixels, w, h, error)) return false;
        std::vector<uint32_t> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        inside = outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t id = pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                if (id == 0 || !std::binary_search(sorted.begin(), sorted.end(), id)) continue;
                // A border one pixel wide around the box counts as neither. For x = 10 and width =
                // 5, columns 10 to 14 are inside, 9 and 15 are ignored, and 8 and below or 16 and
                // above are outside.
                if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) ++inside;
                else if (x < box.x - 1 || x > box.x + box.width || y < box.y - 1 || y > box.y + box.height) ++outside;
            }
        return true;
    }

    // Letters are GLFW's key codes for them (its codes for A to Z are the capitals' own).
    void sendKey(char letter, bool down) override {
        // 'w' becomes 22 + 65 = 87, the code of W. Other characters go through unchanged, which
        // suits digits and space, whose GLFW codes are their ASCII values.
        const int key = letter >= 'a' && letter <= 'z' ? letter - 'a' + GLFW_KEY_A : letter;
        desktop_->window().deliverKey(key, down ? GLFW_PRESS : GLFW_RELEASE);
    }
    void sendMouseButton(int button, bool down) override {
        // Button 1 is the right one; every other number is sent as the left.
        desktop_->window().deliverMouseButton(button == 1 ? GLFW_MOUSE_BUTTON_RIGHT : GLFW_MOUSE_BUTTON_LEFT,
                                              down ? GLFW_PRESS : GLFW_RELEASE);
    }
    // A mouse moved over the window enters it first (with a captured cursor it never leaves).
    void run(rh::Engine& engine, std::function<bool(rh::Engine&)> afterFrame) override {
        desktop_->run(engine, std::move(afterFrame));
    }
    void sendCursor(double x, double y) override {
        rh::desktop::DesktopWindow& w = desktop_->window();
        // The far edges are outside: in a window 1280 wide, x = 1279 is in and 1280 is out.
        const bool inside = w.input().captured() || (x >= 0 && y >= 0 && x < w.windowWidth() && y < w.windowHeight());
        // Enter and leave are sent only on a change, and before the position. The position itself
        // is delivered even when it lies outside.
        if (inside != inside_) w.deliverCursorEnter(inside);
        inside_ = inside;
        w.deliverCursor(x, y);
    }
    int windowWidth() const override { return desktop_->window().windowWidth(); }
    int windowHeight() const override { return desktop_->window().windowHeight(); }

    bool resize(int width, int height, std::string& error) override {
        if (desktop_->window().resize(width, height)) return true;
        error = "the window system kept the window at " + std::to_string(desktop_->window().framebufferWidth()) +
                "x" + std::to_string(desktop_->window().framebufferHeight());
        return false;
    }

    int framebufferWidth() const override { return desktop_->window().framebufferWidth(); }
    int framebufferHeight() const override { return desktop_->window().framebufferHeight(); }
    void setPlayVideos(bool play) override { desktop_->settings().playVideos = play; }

private:
    // A check before the first frame still looks at a real picture.
    void ensureDrawn(rh::Engine& engine) {
        // This runs a whole frame of 1/60 s, so a check made before the first frame also moves the
        // game on by one.
        if (engine.frameCount() == 0) step(engine, 1.0 / 60.0);
    }

    // Owns the platform the engine runs on, so the engine has to be gone before this window is
    // destroyed.
    std::unique_ptr<rh::DesktopPlatform> desktop_;
    bool inside_ = false;
};

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const GameWindowOptions& options, std::string& error) {
    if (!displayPresent()) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    rh::DesktopOptions d;
    d.width = options.width;
    d.height = options.height;
    d.visible = options.visible;
    // A scripted window takes no live input, so the player's own mouse and keys do not mix with
    // the sent events. Live services are off too, whatever liveServices says.
    d.liveInput = !options.scripted;
    d.liveServices = !options.scripted && options.liveServices;
    d.swapInterval = options.paced ? -1 : 0;
    d.drawEveryFrame = options.drawEveryFrame;
    d.testClock = options.testClock;
    auto desktop = rh::DesktopPlatform::open(d, error);
    if (!desktop) return nullptr;
    return std::make_unique<DesktopGameWindow>(std::move(desktop));
}

#else

std::unique_ptr<GameWindow> GameWindow::open(const GameWindowOptions&, std::string& error) {
    error = "this build has no window backend (GLFW and the GL renderer were not found)";
    return nullptr;
}

#endif

}  // namespace app
