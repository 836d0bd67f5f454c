#include "platform/backend/desktop/desktop_web_text.h"

#include <curl/curl.h>

#include <cstring>
#include <system_error>

#include "platform/backend/common/url_scheme.h"
#include "platform/core/engine.h"

namespace rh::desktop {
namespace {

bool fetchable(const std::string& url) { return isFetchableUrl(url); }

// A real server's headers are a few kilobytes, cookies included; past this a reply is refused
// before curl buffers any more of it.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// curl's own messages are short; a longer one has picked up something from the reply.
constexpr std::size_t kMaxErrorChars = 160;

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool overLimit = false;
    std::size_t headerBytes = 0;  // of the current response: each redirect starts again
    bool headerTooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // One byte past the limit is enough to know where the last whole character ends.
    std::size_t room = t.maxBytes + 1 - t.body.size();
    // With a limit of 4, 3 bytes held and 10 arriving, room is 2: the body grows to 5, overLimit
    // is set and the transfer stops. A body of exactly 4 is not over the limit.
    t.body.append(data, n < room ? n : room);
    if (t.body.size() > t.maxBytes) {
        t.overLimit = true;
        return 0;  // anything but n stops the transfer
    }
    return n;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) t.headerBytes = 0;
    t.headerBytes += n;
    if (t.headerBytes > kMaxHeaderBytes) {
        t.headerTooLarge = true;
        return 0;  // anything but n stops the transfer
    }
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero answer makes curl give up, which is how the destructor cuts a running download
    // short.
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

// The reply's own reason phrase is never shown: it can be any length and hold anything, a bare
// CR included, and the code says what matters.
std::string statusText(long code) { return code > 0 ? "HTTP " + std::to_string(code) : "no HTTP reply"; }

// Printable ASCII only, and short: curl's message may quote part of the reply.
std::string plainText(const char* text) {
    std::string out;
    for (const char* c = text; *c && out.size() < kMaxErrorChars; ++c)
        out.push_back(*c >= 0x20 && *c < 0x7f ? *c : '?');
    return out;
}

// Shortens UTF-8 text without splitting a character. With a limit of 4, "abcé" is 5 bytes and byte
// 4 is the second half of é, so the cut steps back to 3 and leaves "abc".
void cutAtCharacter(std::string& body, std::size_t maxBytes) {
    if (body.size() <= maxBytes) return;
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
    body.resize(cut);
}

std::once_flag curlInit;

}  // namespace

WebTextResult fetchWebText(const std::string& url, const WebTextOptions& options, const std::atomic<bool>& stop) {
    WebTextResult result;
    if (!fetchable(url)) {
        result.error = "only http and https addresses are fetched";
        return result;
    }
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "the download could not start";
        return result;
    }
    Transfer t;
    t.maxBytes = options.maxBytes;
    t.stop = &stop;
    char errors[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Signals belong to the game, and timeouts must work off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "ReefHunt");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (t.headerTooLarge || code == CURLE_OUT_OF_MEMORY) {
        // curl reports a single header line past its own limit (100 KB) as running out of
        // memory, before our count sees it; a transfer has no other large allocation.
        result.error = "response header too large";
    } else if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && t.overLimit)) {
        result.error = plainText(errors[0] ? errors : curl_easy_strerror(code));
    } else if (status < 200 || status > 299) {
        result.error = statusText(status);
    } else {
        cutAtCharacter(t.body, options.maxBytes);
        result.ok = true;
        result.body = std::move(t.body);
    }
    return result;
}

std::shared_ptr<DesktopWebText> DesktopWebText::install(Engine& engine, WebTextOptions options) {
    auto service = std::make_shared<DesktopWebText>(engine, options);
    std::weak_ptr<DesktopWebText> weak = service;
    // The hook holds the service weakly, so it does not keep it alive and does nothing once it is
    // gone.
    engine.addInputHook([weak] {
        if (auto s = weak.lock()) s->deliver();
    });
    engine.setService<WebTextService>(service);
    return service;
}

DesktopWebText::DesktopWebText(Engine& engine, WebTextOptions options) : engine_(engine), options_(options) {}

DesktopWebText::~DesktopWebText() {
    // Set before the joins, so running transfers abort instead of holding up the shutdown until
    // they finish or time out.
    stop_ = true;
    for (auto& w : workers_) w.thread.join();
}

std::shared_ptr<WebTextRequest> DesktopWebText::get(const std::string& url) {
    engine_.trace().write(formatTraceCall("web.get", {url}));
    auto request = std::make_shared<WebTextRequest>();
    // Counted before an outcome can be queued, since deliver() takes one off for each answer.
    ++pending_;
    if (!fetchable(url)) {
        // Refused without a thread, and still answered on a later frame like any download.
        finish(request, fetchWebText(url, options_, stop_));
        return request;
    }
    Worker& worker = workers_.emplace_back();
    try {
        // The thread writes to its list entry through a reference, so the entry must keep its
        // address until finished is set. That comes after the result is queued.
        worker.thread = std::thread([this, request, url, &worker] {
            finish(request, fetchWebText(url, options_, stop_));
            worker.finished = true;
        });
    } catch (const std::system_error& e) {
        // An entry without a thread would make the destructor's join() throw.
        workers_.pop_back();
        finish(request, WebTextResult{false, {}, std::string("the download could not start: ") + e.what()});
    }
    return request;
}

void DesktopWebText::finish(std::shared_ptr<WebTextRequest> request, WebTextResult result) {
    // Called from the workers as well as from get(), hence the lock.
    std::lock_guard lock(mutex_);
    finished_.push_back({std::move(request), std::move(result)});
}

void DesktopWebText::deliver() {
    std::vector<Finished> ready;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue at once lets the requests be completed with the lock released, so
        // workers can go on queueing.
        ready.swap(finished_);
    }
    for (auto& f : ready) {
        if (f.result.ok)
            completeWebText(*f.request, std::move(f.result.body));
        else
            failWebText(*f.request, std::move(f.result.error));
        --pending_;
    }
    for (auto it = workers_.begin(); it != workers_.end();) {
        // finished is the worker's last act, so this join hardly waits; workers still downloading
        // are left for a later frame.
        if (it->finished) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rh::desktop
