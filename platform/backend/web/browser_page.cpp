/*
 * Gathers browser events into one state object that the frame loop empties through small C++
 * calls. The listeners only queue entries and set flags or counts, and the take functions read and
 * clear them, so an event is handed over once. installPage has to run before the take functions,
 * which read Module.rhWeb without checking for it; pageIsVisible copes without it and answers
 * visible. Text crosses in two calls, first its length and then the copy, which agree because no
 * listener can run between them on the page's one thread.
 */
#include "platform/backend/web/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

// All the page's state lives on Module.rhWeb, published as window.reefhuntWeb for tests.
// Inside EM_JS bodies: double quotes only, and a semicolon after every statement.
EM_JS(void, rh_page_install, (const char* canvasIdPtr), {
    var canvasId = UTF8ToString(canvasIdPtr);
    var w = {
        touches: [], touchCancel: false, back: 0, backPresses: 0, logs: [],
        visible: document.visibilityState !== "hidden", firstTap: false, fullscreen: "",
        orientation: "", audioUnlocked: false, vibrations: 0, openedUrls: [],
        fetches: {}, finished: [], video: null
    };
    Module.rhWeb = w;
    window.reefhuntWeb = w;
    var canvas = function() { return document.getElementById(canvasId); };
    var note = function(line) { w.logs.push(line); };

    var audioContexts = function() {
        // Looked up afresh at each use, since the sound library may create a context long after
        // the page was installed. AL is the object of Emscripten's OpenAL and is missing in a
        // build without sound.
        var list = [];
        if (typeof AL !== "undefined" && AL.contexts) {
            for (var id in AL.contexts) {
                if (AL.contexts[id] && AL.contexts[id].audioCtx) list.push(AL.contexts[id].audioCtx);
            }
        }
        return list;
    };
    var unlockAudio = function() {
        if (w.audioUnlocked || !w.visible) return;
        var contexts = audioContexts();
        // With no context yet there is nothing to unlock; the flag stays false so that a later
        // gesture tries again.
        if (contexts.length === 0) return;
        contexts.forEach(function(ctx) {
            if (ctx.state === "running") return;
            ctx.resume().then(function() {}, function() {});
        });
        // resume() takes effect later, so a context resumed just above usually still reads as
        // suspended here. The flag then turns true at a later gesture that finds every context
        // running.
        w.audioUnlocked = contexts.every(function(ctx) { return ctx.state === "running"; });
    };

    var firstTap = function() {
        // One attempt per page: a player who refuses or leaves full screen is not asked again by
        // later taps.
        if (w.firstTap) return;
        w.firstTap = true;
        var root = document.documentElement;
        var request = root.requestFullscreen || root.webkitRequestFullscreen;
        var quiet = function(what) {
            // Builds the failure handler for one field of the state. Both fields share tapNoted,
            // so at most one of these notes reaches the log.
            return function(err) {
                w[what] = "failed";
                if (!w.tapNoted) {
                    w.tapNoted = true;
                    note("Web: " + (what === "fullscreen" ? "full screen" : "landscape lock") +
                         " not available (" + ((err && (err.message || err.name)) || "refused") + ")");
                }
            };
        };
        // Called once full screen is on, because browsers that offer the lock commonly grant it
        // only there.
        var lock = function() {
            if (!(screen.orientation && screen.orientation.lock)) return quiet("orientation")(null);
            screen.orientation.lock("landscape").then(function() { w.orientation = "locked"; }, quiet("orientation"));
        };
        if (document.fullscreenElement || document.webkitFullscreenElement) { lock(); return; }
        if (!request) return quiet("fullscreen")({ message: "this browser has no full screen" });
        try {
            // An older prefixed request may return no promise; Promise.resolve turns that into a
            // success, so the lock is tried at once. A request that throws instead lands in the
            // catch below.
            Promise.resolve(request.call(root, { navigationUI: "hide" })).then(function() {
                w.fullscreen = "on";
                lock();
            }, quiet("fullscreen"));
        } catch (err) {
            quiet("fullscreen")(err);
        }
    };

    var kinds = { touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3 };
    var onTouch = function(e) {
        var c = canvas();
        if (!c) return;
        var rect = null;
        var ours = false;
        for (var i = 0; i < e.changedTouches.length; i++) {
            var t = e.changedTouches[i];
            // A touch keeps the element it started on as its target, so a finger dragged off the
            // canvas is still followed to its end, with coordinates that may be negative or past
            // the canvas's size. Fingers that started elsewhere are left to the page.
            if (t.target !== c) continue;
            if (!rect) rect = c.getBoundingClientRect();
            // Four numbers per event, the stride that the count and copy functions below depend
            // on. A touch at clientX 130 on a canvas whose left edge is at 30 is queued with x
            // 100.
            w.touches.push(kinds[e.type], t.identifier, t.clientX - rect.left, t.clientY - rect.top);
            ours = true;
        }
        if (!ours) return;
        // Takes effect only because the listeners are registered as not passive. Stopping
        // propagation keeps the event from the elements below window, while the other listeners on
        // window itself, such as the first-tap one, still run.
        if (e.cancelable) e.preventDefault();
        e.stopPropagation();
    };
    ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function(type) {
        window.addEventListener(type, onTouch, { capture: true, passive: false });
    });
    // Anywhere on the page: the first tap is as likely to skip the splash clip as to hit the game.
    window.addEventListener("touchend", function() {
        firstTap();
        unlockAudio();
    }, { capture: true });
    ["click", "keydown", "pointerup"].forEach(function(type) {
        window.addEventListener(type, unlockAudio, { capture: true });
    });
    var c0 = canvas();
    if (c0) c0.style.touchAction = "none";

    // The history entry on top is ours; a back press pops it and we put it back. Browsers skip
    // entries pushed before the player has touched the page, so one more is pushed then.
    var pushed = 0;
    var push = function() { history.pushState({ reefhunt: ++pushed }, ""); };
    push();
    var pushOnGesture = function() {
        // Each of the three event types has its own once-listener, and one tap can fire both
        // pointerup and touchend; the flag keeps that to a single extra entry.
        if (w.gesturePushed) return;
        w.gesturePushed = true;
        push();
    };
    ["pointerup", "keydown", "touchend"].forEach(function(type) {
        window.addEventListener(type, pushOnGesture, { capture: true, once: true });
    });
    window.addEventListener("popstate", function() {
        // The first counter is zeroed when C++ takes it, the second keeps the running total.
        w.back++;
        w.backPresses++;
        push();
    });

    document.addEventListener("visibilitychange", function() {
        var visible = document.visibilityState !== "hidden";
        if (visible === w.visible) return;
        w.visible = visible;
        // Sound comes back on return only if a gesture had already unlocked it; otherwise the next
        // gesture does it.
        audioContexts().forEach(function(ctx) {
            if (!visible) ctx.suspend().then(function() {}, function() {});
            else if (w.audioUnlocked) ctx.resume().then(function() {}, function() {});
        });
        // The end of a finger held while the page hides may never be reported. This is a flag and
        // not a queued event, so hiding twice between two frames still reads as one cancel.
        if (!visible) w.touchCancel = true;
    });
});

EM_JS(int, rh_page_touch_count, (), { return Module.rhWeb.touches.length / 4; });

// Doubles: some browsers number fingers past what a float holds exactly.
EM_JS(void, rh_page_take_touches, (double* out, int count), {
    var t = Module.rhWeb.touches;
    var base = out >> 3;
    for (var i = 0; i < count * 4; i++) HEAPF64[base + i] = t[i];
    Module.rhWeb.touches = t.slice(count * 4);
});

EM_JS(int, rh_page_take_cancel, (), {
    var c = Module.rhWeb.touchCancel;
    Module.rhWeb.touchCancel = false;
    return c ? 1 : 0;
});

EM_JS(int, rh_page_take_back, (), {
    var n = Module.rhWeb.back;
    Module.rhWeb.back = 0;
    return n;
});

// -1 means no line is waiting, which leaves 0 free for an empty line that still has to be taken
// off the queue.
EM_JS(int, rh_page_log_length, (), {
    var logs = Module.rhWeb.logs;
    return logs.length ? lengthBytesUTF8(logs[0]) : -1;
});

EM_JS(void, rh_page_take_log, (char* out, int capacity), {
    stringToUTF8(Module.rhWeb.logs.shift(), out, capacity);
});

EM_JS(int, rh_page_visible, (), { return Module.rhWeb && !Module.rhWeb.visible ? 0 : 1; });
EM_JS(int, rh_page_query_length, (), { return lengthBytesUTF8(location.search); });
EM_JS(void, rh_page_query, (char* out, int capacity), { stringToUTF8(location.search, out, capacity); });

namespace rh::web {

void installPage(const char* canvasId) { rh_page_install(canvasId); }

void takePageTouches(std::vector<PageTouch>& out, std::vector<double>& scratch) {
    out.clear();
    const int count = rh_page_touch_count();
    if (count <= 0) return;
    scratch.resize(static_cast<std::size_t>(count) * 4);
    rh_page_take_touches(scratch.data(), count);
    for (int i = 0; i < count; ++i) {
        const double* t = &scratch[static_cast<std::size_t>(i) * 4];
        const int kind = static_cast<int>(t[0]);
        // The numbers 0 to 3 come from the page's table of kinds, and the cast below needs
        // TouchTracker::Event to keep the same order.
        if (kind < 0 || kind > 3) continue;
        out.push_back({static_cast<TouchTracker::Event>(kind), static_cast<int64_t>(t[1]), static_cast<float>(t[2]),
                       static_cast<float>(t[3])});
    }
}

bool takeTouchCancel() { return rh_page_take_cancel() != 0; }

int takeBackPresses() { return rh_page_take_back(); }

std::vector<std::string> takePageLogLines() {
    std::vector<std::string> lines;
    for (int length = rh_page_log_length(); length >= 0; length = rh_page_log_length()) {
        // One byte more than the text, for the zero that stringToUTF8 writes; the resize cuts it
        // off again. A 3-byte line uses a 4-byte buffer. Taking the line also removes it from the
        // page's queue, which is what ends the loop.
        std::string line(static_cast<std::size_t>(length) + 1, '\0');
        rh_page_take_log(line.data(), length + 1);
        line.resize(static_cast<std::size_t>(length));
        lines.push_back(std::move(line));
    }
    return lines;
}

bool pageIsVisible() { return rh_page_visible() != 0; }

std::string pageQuery() {
    const int length = rh_page_query_length();
    std::string query(static_cast<size_t>(length) + 1, '\0');
    rh_page_query(query.data(), length + 1);
    query.resize(static_cast<size_t>(length));
    return query;
}

void canvasSizes(const char* canvasId, double& cssWidth, double& cssHeight, int& width, int& height) {
    const std::string selector = std::string("#") + canvasId;
    // Set first so that a failed query, as for a canvas that is not in the page, leaves zeros. The
    // result codes are not passed on, so callers must be ready for a size of 0.
    cssWidth = cssHeight = 0;
    width = height = 0;
    emscripten_get_element_css_size(selector.c_str(), &cssWidth, &cssHeight);
    emscripten_get_canvas_element_size(selector.c_str(), &width, &height);
}

double devicePixelRatio() { return emscripten_get_device_pixel_ratio(); }

}  // namespace rh::web
