/*
 * Opens the game's single GLFW window with an OpenGL ES 3.0 context and passes its keyboard, mouse
 * and size events on to the input object. GLFW's C callbacks find their way back through the
 * window's user pointer, which holds this object's address, so the object must not move while the
 * window is open. Callbacks only record new sizes; pollEvents hands them to the input once the
 * batch of events is through. Apart from open, closeRequested and the plain getters, the methods
 * need a window that opened successfully.
 */
#include "platform/backend/desktop/desktop_window.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rh::desktop {

namespace {

// glfwGetError clears the error as it returns it, so this gives a useful reason only once per
// failure.
std::string glfwError() {
    const char* text = nullptr;
    int code = glfwGetError(&text);
    if (code == GLFW_NO_ERROR) return "unknown reason";
    return text ? std::string(text) : "GLFW error " + std::to_string(code);
}

DesktopWindow* self(GLFWwindow* w) { return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w)); }

}  // namespace

bool DesktopWindow::open(const WindowOptions& options, std::string& error) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as not set.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    if (!glfwInit()) {
        error = "the window system did not start: " + glfwError();
        return false;
    }
    // The same GLES 3.0 code runs in the browser, so nothing newer is asked for. The window
    // system's own API first (GLX on X11; on Wayland GLFW's native API is EGL anyway): with Mesa's
    // software rasteriser on X11 its buffer swap goes through shared memory, where EGL's sends
    // every frame down the socket, about 3 ms a frame at 1280x720. EGL is the fallback.
    for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
        // Hints stay in force from one glfwCreateWindow to the next, so each attempt starts again
        // from the defaults.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
        // Where screen coordinates are pixels, the window is enlarged by the monitor's content
        // scale: 1280x720 asked for at scale 2 opens as 2560x1440. The sizes are therefore read
        // back below instead of taken from the options.
        glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        glfwWindowHint(GLFW_STENCIL_BITS, 8);
        window_ = glfwCreateWindow(options.width, options.height, "Reef Hunt", nullptr, nullptr);
        if (window_) break;
    }
    // window_ is still null here, so the destructor will not terminate GLFW a second time.
    if (!window_) {
        error = "no OpenGL ES 3.0 window: " + glfwError();
        glfwTerminate();
        return false;
    }
    glfwMakeContextCurrent(window_);
    glfwSetWindowUserPointer(window_, this);
    glfwSetKeyCallback(window_, &DesktopWindow::onKey);
    glfwSetMouseButtonCallback(window_, &DesktopWindow::onMouseButton);
    glfwSetCursorPosCallback(window_, &DesktopWindow::onCursor);
    glfwSetCursorEnterCallback(window_, &DesktopWindow::onCursorEnter);
    glfwSetScrollCallback(window_, &DesktopWindow::onScroll);
    glfwSetWindowSizeCallback(window_, &DesktopWindow::onWindowSize);
    glfwSetFramebufferSizeCallback(window_, &DesktopWindow::onFramebufferSize);
    glfwSetWindowPosCallback(window_, [](GLFWwindow* w, int, int) { onPlacementChanged(w); });
    glfwSetWindowContentScaleCallback(window_, [](GLFWwindow* w, float, float) { onPlacementChanged(w); });
    // GLFW applies raw motion only while the cursor is disabled, so setting it once here leaves
    // the normal pointer as it is.
    if (glfwRawMouseMotionSupported()) glfwSetInputMode(window_, GLFW_RAW_MOUSE_MOTION, GLFW_TRUE);
    double cx = 0, cy = 0;
    glfwGetCursorPos(window_, &cx, &cy);
    int ww = 0, wh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    // The callbacks report changes only, so the input is given the starting state here. The far
    // edges are outside: in a 1280 wide window x = 1279 is in and 1280 is out.
    input_.onCursorInside(cx >= 0 && cy >= 0 && cx < ww && cy < wh);
    input_.onCursor(cx, cy);
    updateSizes();
    // Opening windowed first lets the toggle save a position and size to come back to.
    if (options.fullScreen) toggleFullScreen();
    return true;
}

DesktopWindow::~DesktopWindow() {
    if (!window_) return;
    glfwDestroyWindow(window_);
    glfwTerminate();
}

bool DesktopWindow::closeRequested() const { return window_ && glfwWindowShouldClose(window_); }

void DesktopWindow::pollEvents() {
    glfwPollEvents();
    // However many size events a drag brings in one poll, the input hears once, with the latest
    // window and framebuffer sizes together.
    if (sizesMoved_) input_.setSizes(windowWidth_, windowHeight_, framebufferWidth_, framebufferHeight_);
    sizesMoved_ = false;
}

void DesktopWindow::swapBuffers() { glfwSwapBuffers(window_); }

void DesktopWindow::followResize() { glfwSwapBuffers(window_); }

void DesktopWindow::setSwapInterval(int interval) {
    // The field starts at -1, so a first call with 0 or 1 gets through to GLFW.
    if (interval == swapInterval_) return;
    swapInterval_ = interval;
    glfwSwapInterval(interval);
}

void DesktopWindow::updateSizes() {
    glfwGetWindowSize(window_, &windowWidth_, &windowHeight_);
    glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
    input_.setSizes(windowWidth_, windowHeight_, framebufferWidth_, framebufferHeight_);
    sizesMoved_ = false;
    dpiStale_ = true;
}

void DesktopWindow::onWindowSize(GLFWwindow* w, int width, int height) {
    DesktopWindow* d = self(w);
    if (!d) return;
    d->windowWidth_ = width, d->windowHeight_ = height;
    d->sizesMoved_ = true;
    // A resize also moves the window's centre, which can put it on another monitor.
    d->dpiStale_ = true;
}

void DesktopWindow::onFramebufferSize(GLFWwindow* w, int width, int height) {
    DesktopWindow* d = self(w);
    if (!d) return;
    d->framebufferWidth_ = width, d->framebufferHeight_ = height;
    d->sizesMoved_ = true;
}

void DesktopWindow::onPlacementChanged(GLFWwindow* w) {
    if (DesktopWindow* d = self(w)) d->dpiStale_ = true;
}

// May return null when no monitor is connected; callers check for that. Example: a 1280x720 window
// at (1800, 100) has its centre at (2440, 460), past a 1920 wide monitor at the origin and inside
// the one that starts at x = 1920.
GLFWmonitor* DesktopWindow::currentMonitor() const {
    if (GLFWmonitor* m = glfwGetWindowMonitor(window_)) return m;
    // The monitor holding the window's centre, else the primary one.
    int wx = 0, wy = 0, ww = 0, wh = 0;
    glfwGetWindowPos(window_, &wx, &wy);
    glfwGetWindowSize(window_, &ww, &wh);
    int cx = wx + ww / 2, cy = wy + wh / 2;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        int mx = 0, my = 0;
        glfwGetMonitorPos(monitors[i], &mx, &my);
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        // The far edges are excluded, so side by side monitors never both claim a centre on their
        // border.
        if (mode && cx >= mx && cy >= my && cx < mx + mode->width && cy < my + mode->height) return monitors[i];
    }
    return glfwGetPrimaryMonitor();
}

void DesktopWindow::toggleFullScreen() {
    if (!fullScreen_) {
        GLFWmonitor* monitor = currentMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // Without a video mode the window stays as it is and fullScreen_ keeps its value.
        if (!mode) return;
        // Saved before the switch, since afterwards GLFW would report the full screen placement.
        glfwGetWindowPos(window_, &windowedX_, &windowedY_);
        glfwGetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        fullScreen_ = true;
    } else {
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedWidth_, windowedHeight_, 0);
        fullScreen_ = false;
    }
    // The swap interval belongs to the context, but some drivers drop it on a mode change.
    int interval = swapInterval_;
    // Forgetting the interval gets the call past setSwapInterval's equality check: with 1 in use,
    // 1 differs from -1 and is sent again. If none was ever set, the field just stays at -1.
    swapInterval_ = -1;
    if (interval >= 0) setSwapInterval(interval);
    updateSizes();
}

bool DesktopWindow::resize(int width, int height) {
    if (fullScreen_) toggleFullScreen();
    glfwSetWindowSize(window_, width, height);
    // The window system answers asynchronously; give it a moment to settle.
    for (int i = 0; i < 100; ++i) {
        // At most about a second in all. Any event ends a wait early, and the events handled here
        // reach the callbacks as in pollEvents.
        glfwWaitEventsTimeout(0.01);
        int ww = 0, wh = 0;
        glfwGetWindowSize(window_, &ww, &wh);
        if (ww == width && wh == height) break;
    }
    updateSizes();
    int ww = 0, wh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    // Compares the window's size in screen coordinates, not the framebuffer's; false means the
    // window system settled on another size or had not answered in time.
    return ww == width && wh == height;
}

int DesktopWindow::framebufferWidth() const { return framebufferWidth_; }

int DesktopWindow::framebufferHeight() const { return framebufferHeight_; }

float DesktopWindow::dpi() const {
    if (dpiStale_) {
        dpi_ = measureDpi();
        dpiStale_ = false;
    }
    return dpi_;
}

// Uses the width alone. 2560 pixels over 597 mm is 2560 / 23.5, about 109 dpi. 1920 pixels over
// 1600 mm gives about 30, below the accepted range, so the fallback is used: 96 at scale 1, 192 at
// scale 2. The floor of 0.25 on the scale keeps the fallback at 24 or more.
float DesktopWindow::measureDpi() const {
    float sx = 1, sy = 1;
    glfwGetWindowContentScale(window_, &sx, &sy);
    float fallback = 96.0f * std::max(sx, 0.25f);
    GLFWmonitor* monitor = currentMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    int widthMm = 0, heightMm = 0;
    if (monitor) glfwGetMonitorPhysicalSize(monitor, &widthMm, &heightMm);
    if (!mode || widthMm <= 0) return fallback;
    float dpi = static_cast<float>(mode->width) / (static_cast<float>(widthMm) / 25.4f);
    // Projectors and virtual screens report sizes that give nonsense; trust only a plausible one.
    return (dpi >= 50 && dpi <= 1000) ? dpi : fallback;
}

void DesktopWindow::setCursorCaptured(bool captured) {
    // The input holds the only record of the captured state, so GLFW's cursor mode and that record
    // must change together.
    if (captured == input_.captured()) return;
    glfwSetInputMode(window_, GLFW_CURSOR, captured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
    input_.setCaptured(captured);
}

double DesktopWindow::time() const { return glfwGetTime(); }

// The scancode and modifiers are passed as 0 because onKey ignores both. A delivered F11 press
// toggles full screen like a real one.
void DesktopWindow::deliverKey(int glfwKey, int action) { onKey(window_, glfwKey, 0, action, 0); }

void DesktopWindow::deliverMouseButton(int glfwButton, int action) { onMouseButton(window_, glfwButton, action, 0); }

void DesktopWindow::deliverCursor(double x, double y) { onCursor(window_, x, y); }

void DesktopWindow::deliverCursorEnter(bool entered) { onCursorEnter(window_, entered ? GLFW_TRUE : GLFW_FALSE); }

int DesktopWindow::windowWidth() const { return windowWidth_; }

int DesktopWindow::windowHeight() const { return windowHeight_; }

void DesktopWindow::onKey(GLFWwindow* w, int key, int, int action, int) {
    DesktopWindow* d = self(w);
    if (!d) return;
    // Only the press counts, so the repeats of a held key do not toggle again. The input receives
    // F11 as well, after the switch.
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) d->toggleFullScreen();
    d->input_.onKey(key, action);
}

void DesktopWindow::onMouseButton(GLFWwindow* w, int button, int action, int) {
    if (DesktopWindow* d = self(w)) d->input_.onMouseButton(button, action);
}

void DesktopWindow::onCursor(GLFWwindow* w, double x, double y) {
    if (DesktopWindow* d = self(w)) d->input_.onCursor(x, y);
}

void DesktopWindow::onCursorEnter(GLFWwindow* w, int entered) {
    if (DesktopWindow* d = self(w)) d->input_.onCursorInside(entered == GLFW_TRUE);
}

// Horizontal scrolling is dropped.
void DesktopWindow::onScroll(GLFWwindow* w, double, double y) {
    if (DesktopWindow* d = self(w)) d->input_.onScroll(y);
}

}  // namespace rh::desktop
