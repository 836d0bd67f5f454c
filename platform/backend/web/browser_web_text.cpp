/*
 * Fetches text through the browser and completes each request from the frame loop. get() registers
 * the request with the inbox and starts a download under the id it receives; the script gathers
 * the body and queues one finished entry on Module.rhWeb. deliver(), hooked into the engine's
 * input step, moves those entries to the inbox and then lets it deliver. The id is the only link
 * between the two sides, and the page must be installed before the first download starts.
 */
#include "platform/backend/web/browser_web_text.h"

#include <emscripten.h>

#include "platform/backend/common/url_scheme.h"
#include "platform/core/engine.h"

EM_JS(void, rh_fetch_start, (int id, const char* urlPtr, int timeoutMs, int maxBytes), {
    var w = Module.rhWeb;
    var url = UTF8ToString(urlPtr);
    var controller = typeof AbortController !== "undefined" ? new AbortController() : null;
    var entry = { controller: controller, timedOut: false };
    w.fetches[id] = entry;
    var timer = setTimeout(function() {
        // Set before the abort, so that the failure handler can tell a timeout from any other
        // error.
        entry.timedOut = true;
        if (controller) controller.abort();
    }, timeoutMs);
    var done = function(status, statusText, body, error) {
        clearTimeout(timer);
        // An entry that is no longer in the table was answered or abandoned, and its late result
        // is dropped. Comparing the entry itself also holds if a newer download has been given the
        // same id.
        if (w.fetches[id] !== entry) return;
        delete w.fetches[id];
        w.finished.push({ id: id, status: status, statusText: statusText || "", body: body || new Uint8Array(0), error: error || "" });
    };
    var options = { credentials: "omit", redirect: "follow", cache: "no-store" };
    if (controller) options.signal = controller.signal;
    fetch(url, options).then(function(response) {
        // A status outside 200 to 299 is reported without its body. A good reply that cannot be
        // read as a stream is loaded whole and then cut to the same length as a streamed one.
        if (response.status < 200 || response.status > 299 || !response.body || !response.body.getReader) {
            if (response.status >= 200 && response.status <= 299) {
                return response.arrayBuffer().then(function(buffer) {
                    done(response.status, response.statusText, new Uint8Array(buffer).slice(0, maxBytes + 1), "");
                });
            }
            done(response.status, response.statusText, null, "");
            // Nobody will read this body, so the browser is told to stop loading it.
            if (response.body && response.body.cancel) response.body.cancel().then(function() {}, function() {});
            return;
        }
        var reader = response.body.getReader();
        var chunks = [];
        var total = 0;
        var finish = function() {
            // With maxBytes 10 and chunks of 6 and 8 bytes, the buffer holds 11: all 6 of the
            // first chunk and 5 of the second.
            var out = new Uint8Array(Math.min(total, maxBytes + 1));
            var at = 0;
            for (var i = 0; i < chunks.length && at < out.length; i++) {
                var part = chunks[i].subarray(0, out.length - at);
                out.set(part, at);
                at += part.length;
            }
            done(response.status, response.statusText, out, "");
        };
        var pump = function() {
            return reader.read().then(function(step) {
                if (step.done) return finish();
                chunks.push(step.value);
                total += step.value.length;
                // One byte past the limit is enough to know where the last whole character ends.
                if (total > maxBytes) {
                    reader.cancel().then(function() {}, function() {});
                    return finish();
                }
                return pump();
            });
        };
        return pump();
    }).catch(function(err) {
        var reason = entry.timedOut ? "the download took longer than " + timeoutMs / 1000 + " s"
                                    : String((err && err.message) || err || "the download failed");
        // Status 0 marks a failed download, even when the headers had arrived and only the body
        // broke off.
        done(0, "", null, reason);
    });
});

// An address relative to the page (a file of the site) as the absolute one the browser fetches.
EM_JS(int, rh_fetch_resolve_length, (const char* urlPtr), {
    try {
        Module.rhResolved = new URL(UTF8ToString(urlPtr), location.href).href;
    } catch (err) {
        // An address the browser cannot parse becomes an empty text of length 0 instead of an
        // exception crossing into C++.
        Module.rhResolved = "";
    }
    return lengthBytesUTF8(Module.rhResolved);
});

EM_JS(void, rh_fetch_resolved, (char* out, int capacity), { stringToUTF8(Module.rhResolved || "", out, capacity); });

// info: id, status, body bytes, status text bytes, error bytes. 0 when nothing has finished.
EM_JS(int, rh_fetch_peek, (int* info), {
    var f = Module.rhWeb.finished[0];
    if (!f) return 0;
    var base = info >> 2;
    HEAP32[base] = f.id;
    HEAP32[base + 1] = f.status;
    HEAP32[base + 2] = f.body.length;
    HEAP32[base + 3] = lengthBytesUTF8(f.statusText);
    HEAP32[base + 4] = lengthBytesUTF8(f.error);
    return 1;
});

// Must directly follow a peek that returned 1, since the caller sizes the buffers from its
// numbers. The body is copied as bare bytes; only the two texts get a closing zero.
EM_JS(void, rh_fetch_pop, (char* body, char* statusText, int statusCapacity, char* error, int errorCapacity), {
    var f = Module.rhWeb.finished.shift();
    HEAPU8.set(f.body, body);
    stringToUTF8(f.statusText, statusText, statusCapacity);
    stringToUTF8(f.error, error, errorCapacity);
});

EM_JS(void, rh_fetch_abandon_all, (), {
    var w = Module.rhWeb;
    if (!w) return;
    for (var id in w.fetches) {
        // The aborted fetches report their failure after this function has returned. By then the
        // table has been replaced, so done drops them.
        var entry = w.fetches[id];
        if (entry.controller) entry.controller.abort();
    }
    w.fetches = {};
    w.finished = [];
});

namespace rh::web {

std::shared_ptr<BrowserWebText> BrowserWebText::install(Engine& engine) {
    auto service = std::make_shared<BrowserWebText>(engine);
    std::weak_ptr<BrowserWebText> weak = service;
    // The hook holds the service weakly, so it does not keep it alive and does nothing once it is
    // gone.
    engine.addInputHook([weak] {
        if (auto s = weak.lock()) s->deliver();
    });
    engine.setService<WebTextService>(service);
    return service;
}

// The table belongs to the page and not to one service, so this drops every download in it.
BrowserWebText::~BrowserWebText() { rh_fetch_abandon_all(); }

std::shared_ptr<WebTextRequest> BrowserWebText::get(const std::string& url) {
    engine_.trace().write(formatTraceCall("web.get", {url}));
    auto request = std::make_shared<WebTextRequest>();
    // Registered before the address is checked, so that a refusal also has an id to be answered
    // under.
    const int id = inbox_.add(request);
    const int length = rh_fetch_resolve_length(url.c_str());
    std::string resolved(static_cast<std::size_t>(length) + 1, '\0');
    rh_fetch_resolved(resolved.data(), length + 1);
    resolved.resize(static_cast<std::size_t>(length));
    // The check is made on the absolute address, so a relative one is judged by the page's own
    // scheme.
    if (!isFetchableUrl(resolved)) {
        // Refused without a fetch, and still answered on a later frame like any download.
        inbox_.finish(id, FetchOutcome{0, {}, {}, "only http and https addresses are fetched"});
        return request;
    }
    rh_fetch_start(id, resolved.c_str(), kWebTextTimeoutMs, static_cast<int>(inbox_.maxBytes()));
    return request;
}

void BrowserWebText::deliver() {
    int info[5] = {};
    while (rh_fetch_peek(info)) {
        FetchOutcome outcome;
        outcome.status = info[1];
        outcome.body.resize(static_cast<std::size_t>(info[2]));
        std::string statusText(static_cast<std::size_t>(info[3]) + 1, '\0');
        std::string error(static_cast<std::size_t>(info[4]) + 1, '\0');
        rh_fetch_pop(outcome.body.data(), statusText.data(), info[3] + 1, error.data(), info[4] + 1);
        statusText.resize(static_cast<std::size_t>(info[3]));
        error.resize(static_cast<std::size_t>(info[4]));
        outcome.statusText = std::move(statusText);
        outcome.error = std::move(error);
        inbox_.finish(info[0], std::move(outcome));
    }
    // Runs even when no fetch has finished, because refused addresses go into the inbox without
    // passing through the page's queue.
    inbox_.deliver();
}

}  // namespace rh::web
