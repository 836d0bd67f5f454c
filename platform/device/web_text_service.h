#pragma once
// Downloads a short text by HTTP GET in the background. The request object is filled in on the
// main thread, by the frame loop, once the download has finished; a routine waits for it with
//     auto request = co_await rh::webText(engine(), url);
//
// Contract every backend keeps: the text is at most kMaxWebTextBytes (longer bodies are cut at a
// character boundary), and a body that is not text (a NUL byte or invalid UTF-8) is a failed
// request, so nothing downstream ever sees binary data. There is no time-out here: a request
// that never finishes stays not done.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/routine.h"

namespace rh {

class Engine;

struct WebTextRequest {
    bool done = false;  // finished, with or without success
    bool ok = false;    // finished and `text` holds the body
    std::string text;
    std::string error;  // why it failed, when done && !ok
};

inline constexpr std::size_t kMaxWebTextBytes = 64 * 1024;

class WebTextService {
public:
    virtual ~WebTextService() = default;
    // Trace `web.get("…")`. Never completes the request during this call.
    virtual std::shared_ptr<WebTextRequest> get(const std::string& url) = 0;
};

// Applies the contract above to a received body and completes the request with it: ok with the
// (possibly cut) text, or failed when the body is binary.
void completeWebText(WebTextRequest& request, std::string body);
// Completes the request as failed.
void failWebText(WebTextRequest& request, std::string error);

// Awaitable for routines: starts the GET when awaited and resumes the routine on the first frame
// on which the request is done. The routine gets the request back and reads ok/text/error.
class WebTextAwait {
public:
    explicit WebTextAwait(std::shared_ptr<WebTextRequest> request) : request_(std::move(request)) {}

    bool await_ready() const noexcept { return request_->done; }
    void await_suspend(Routine::Handle h) {
        h.promise().scheduler->waitPredicate(h.promise().slot, this, [](void* self) {
            return static_cast<WebTextAwait*>(self)->request_->done;
        });
    }
    std::shared_ptr<WebTextRequest> await_resume() noexcept { return std::move(request_); }

private:
    std::shared_ptr<WebTextRequest> request_;
};

// Without a web service on the engine the request fails at once, with one log line.
WebTextAwait webText(Engine& engine, const std::string& url);

}  // namespace rh
