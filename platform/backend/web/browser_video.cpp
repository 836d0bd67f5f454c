/*
 * Plays one clip at a time in a video element laid over the page and reports its end through a
 * shared VideoRequest. play() finds the file, starts the element and returns at once; the
 * element's events set an outcome in JavaScript, and poll(), run as an engine input hook, reads it
 * and completes the request. The id ties the C++ request to the JavaScript state. installPage()
 * has to come first, since Module.rhWeb holds that state.
 */
#include "platform/backend/web/browser_video.h"

#include <emscripten.h>

#include "platform/core/engine.h"

EM_JS(void, rh_video_start, (int id, const char* pathPtr, const char* namePtr), {
    var w = Module.rhWeb;
    var path = UTF8ToString(pathPtr);
    var name = UTF8ToString(namePtr);
    if (w.video) w.video.end(2, "");
    var state = { id: id, outcome: 0, message: "", end: null };
    w.video = state;
    var element = null;
    var url = "";
    var listeners = [];
    state.end = function(outcome, message) {
        // The first outcome stands. The teardown below can itself raise an error event or make
        // play() reject, and those late calls must not turn a skip into a failure.
        if (state.outcome !== 0) return;
        state.outcome = outcome;
        state.message = message;
        listeners.forEach(function(l) { window.removeEventListener(l[0], l[1], true); });
        if (element) {
            element.pause();
            // Dropping src and calling load() makes the element let go of its media before the
            // object URL is revoked.
            element.removeAttribute("src");
            element.load();
            if (element.parentNode) element.parentNode.removeChild(element);
        }
        if (url) URL.revokeObjectURL(url);
    };
    var fail = function(why) { state.end(3, "video.play: " + name + " did not play (" + why + ")"); };
    var data;
    try {
        // readFile throws for a missing file. At that point there is no element, URL or listener
        // yet, so end() just records the failure.
        data = FS.readFile(path);
    } catch (err) {
        return fail("not packed with the page");
    }
    url = URL.createObjectURL(new Blob([data], { type: "video/mp4" }));
    element = document.createElement("video");
    element.id = "reefhunt-video";
    element.muted = true;
    element.defaultMuted = true;
    element.playsInline = true;
    element.setAttribute("playsinline", "");
    element.setAttribute("muted", "");
    element.autoplay = true;
    element.controls = false;
    element.disablePictureInPicture = true;
    element.style.cssText = "position:fixed;left:0;top:0;width:100vw;height:100vh;object-fit:contain;" +
                            "background:#000;z-index:1000;touch-action:none;";
    element.addEventListener("ended", function() { state.end(1, ""); });
    element.addEventListener("error", function() {
        var e = element.error;
        fail(e ? "media error " + e.code : "media error");
    });
    // A tap, click or key skips the clip; the event is the video's, not the game's. It ends on
    // the finger's lift, not its touch: only a lift lets the page go full screen on that tap,
    // and the lift must still find the element in the page to reach the page's listeners.
    var skip = function(event) {
        // A key skips wherever the focus is; touches and clicks have to land on the video.
        if (event.type !== "keydown" && event.target !== element) return;
        if (event.cancelable) event.preventDefault();
        event.stopPropagation();
        if (event.type !== "touchstart") state.end(2, "");
    };
    ["touchstart", "touchend", "click", "keydown"].forEach(function(type) {
        window.addEventListener(type, skip, true);
        listeners.push([type, skip]);
    });
    element.src = url;
    document.body.appendChild(element);
    var started = element.play();
    if (started && started.then) started.then(function() {}, function(err) { fail((err && err.name) || "refused"); });
});

// 0 still playing (or not this id), 1 ended, 2 skipped, 3 failed (with a log line queued).
EM_JS(int, rh_video_outcome, (int id), {
    var v = Module.rhWeb.video;
    if (!v || v.id !== id) return 3;
    if (v.outcome === 3 && v.message) {
        // Emptying the message keeps the line from being logged again if the outcome is read
        // twice.
        Module.rhWeb.logs.push(v.message);
        v.message = "";
    }
    return v.outcome;
});

// The id check leaves a newer clip running when an older one is told to stop.
EM_JS(void, rh_video_stop, (int id), {
    var v = Module.rhWeb && Module.rhWeb.video;
    if (v && v.id === id) v.end(2, "");
});

namespace rh::web {

std::shared_ptr<BrowserVideo> BrowserVideo::install(Engine& engine, AssetLookup assets) {
    auto service = std::make_shared<BrowserVideo>(engine, std::move(assets));
    // The hook holds a weak pointer, so it does not keep the service alive and does nothing once
    // the service is gone.
    std::weak_ptr<BrowserVideo> weak = service;
    engine.addInputHook([weak] {
        if (auto s = weak.lock()) s->poll();
    });
    engine.setService<VideoService>(service);
    return service;
}

BrowserVideo::~BrowserVideo() {
    if (playing_) rh_video_stop(playingId_);
}

std::shared_ptr<VideoRequest> BrowserVideo::play(const std::string& file) {
    engine_.trace().write(formatTraceCall("video.play", {file}));
    auto request = std::make_shared<VideoRequest>();
    if (file.empty()) {
        engine_.log().write("video.play: no file name, nothing played");
        request->error = "no file name";
        request->done = true;
        return request;
    }
    // intro.mp4 is looked up as videos/intro.mp4 first, then as intro.mp4.
    std::string path = assets_ ? assets_("videos/" + file) : std::string();
    if (path.empty() && assets_) path = assets_(file);
    if (path.empty()) {
        engine_.log().write("video.play: " + file + " is not packed with the page; skipped");
        request->error = "not packed with the page";
        request->done = true;
        return request;
    }
    if (playing_) {
        // A second clip replaces the first, which ends as skipped.
        playing_->cancelled = true;
        // poll() looks at the new request from here on, so the old one is completed now.
        playing_->done = true;
    }
    playing_ = request;
    playingId_ = nextId_++;
    rh_video_start(playingId_, path.c_str(), file.c_str());
    return request;
}

void BrowserVideo::poll() {
    if (!playing_) return;
    const int outcome = rh_video_outcome(playingId_);
    if (outcome == 0) return;
    if (outcome == 2) playing_->cancelled = true;
    if (outcome == 3) playing_->error = "the browser did not play it";
    playing_->done = true;
    // Dropped here so the request completes once; the caller's shared pointer keeps it readable.
    // Outcome 1 sets done alone.
    playing_.reset();
}

}  // namespace rh::web
