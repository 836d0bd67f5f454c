#pragma once
// The game's one GLFW window with its OpenGL ES 3.0 context: created resizable and titled
// "Reef Hunt", F11 toggles full screen on the monitor it is on, and its keyboard and mouse
// events go to a DesktopInput. Sizes are read fresh from GLFW each time, so a resize or a move
// to a denser monitor is picked up on the next frame.
#include <string>

#include "platform/backend/desktop/desktop_input.h"

struct GLFWwindow;
struct GLFWmonitor;

namespace rh::desktop {

struct WindowOptions {
    int width = 1280, height = 720;  // screen coordinates
    bool visible = true;
    bool fullScreen = false;
};

class DesktopWindow {
public:
    // Initialises GLFW and opens the window with its context current on this thread; false with
    // the reason in `error` when there is no display or no GLES 3 context.
    bool open(const WindowOptions& options, std::string& error);
    ~DesktopWindow();
    DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool isOpen() const { return window_ != nullptr; }
    bool closeRequested() const;
    // Handles the window system's events (which reach the input) and keeps the input's sizes.
    void pollEvents();
    void swapBuffers();
    // After the window changed size: has the driver take up the new size before the next frame
    // is drawn. Some (Mesa's software rasteriser on X among them) look at the window's size only
    // when buffers are swapped, and until then draw into buffers of the old size; a swap shows
    // the last picture once more, the one the back buffer still holds.
    void followResize();
    void setSwapInterval(int interval);

    void toggleFullScreen();
    bool fullScreen() const { return fullScreen_; }
    // Asks for a new window size in screen coordinates (leaves full screen first); true when the
    // framebuffer reached the size, as far as the window system allows.
    bool resize(int width, int height);

    int framebufferWidth() const;
    int framebufferHeight() const;
    // Dots per inch of the monitor the window is on (its physical size when the monitor reports
    // one, else 96 times the content scale).
    float dpi() const;

    // Events made by a program rather than the window system (a test player at the keyboard and
    // mouse) go the way GLFW's own do, through the window's callbacks: GLFW key and button codes,
    // GLFW actions, the cursor in window coordinates.
    void deliverKey(int glfwKey, int action);
    void deliverMouseButton(int glfwButton, int action);
    void deliverCursor(double x, double y);
    void deliverCursorEnter(bool entered);
    int windowWidth() const;
    int windowHeight() const;

    DesktopInput& input() { return input_; }
    const DesktopInput& input() const { return input_; }
    void setCursorCaptured(bool captured);
    double time() const;  // seconds since GLFW started

private:
    static void onKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void onMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void onCursor(GLFWwindow* w, double x, double y);
    static void onCursorEnter(GLFWwindow* w, int entered);
    static void onScroll(GLFWwindow* w, double x, double y);
    static void onWindowSize(GLFWwindow* w, int width, int height);
    static void onFramebufferSize(GLFWwindow* w, int width, int height);
    static void onPlacementChanged(GLFWwindow* w);
    GLFWmonitor* currentMonitor() const;
    float measureDpi() const;
    // Asks the window system for the sizes (a round trip each on X11): at open and after this
    // program changes them; between those the size callbacks keep them, so a frame asks nothing.
    void updateSizes();

    GLFWwindow* window_ = nullptr;
    DesktopInput input_;
    int windowWidth_ = 0, windowHeight_ = 0, framebufferWidth_ = 0, framebufferHeight_ = 0;
    bool sizesMoved_ = false;
    // The monitor's density, worked out again only once the window has moved, changed size or
    // scale: finding its monitor and mode takes several round trips.
    mutable float dpi_ = 96;
    mutable bool dpiStale_ = true;
    bool fullScreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 1280, windowedHeight_ = 720;
    int swapInterval_ = -1;
};

}  // namespace rh::desktop
