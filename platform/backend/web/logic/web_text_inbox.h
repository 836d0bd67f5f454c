#pragma once
// The browser's web text requests between fetch() and the frame loop. The page's fetch runs in
// the browser; what it came to waits here until the engine's input phase delivers it, so a
// request is completed on the frame loop like every backend's, never in the middle of a frame.
//
// The desktop's limits hold: only http and https are fetched (anything else fails on the next
// frame without a fetch), a reply other than 2xx fails named by its status ("404 Not Found"),
// and at most `maxBytes` of the body are kept, cut at a character boundary.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/web_text_service.h"

namespace rh::web {

struct FetchOutcome {
    int status = 0;          // HTTP status; 0 when no reply came
    std::string statusText;  // the reply's reason phrase, often empty over HTTP/2
    std::string body;        // the first bytes of the body (a little over maxBytes is fine)
    std::string error;       // set when no reply came: network error, time-out, refused
};

inline constexpr std::size_t kWebTextKeptBytes = 16 * 1024;
inline constexpr int kWebTextTimeoutMs = 10000;

class WebTextInbox {
public:
    explicit WebTextInbox(std::size_t maxBytes = kWebTextKeptBytes) : maxBytes_(maxBytes) {}

    // Registers a request and returns the id its outcome comes back under.
    int add(std::shared_ptr<WebTextRequest> request);
    void finish(int id, FetchOutcome outcome);
    // Main thread, frame loop: completes every request whose outcome has come in.
    void deliver();
    // Started and not yet delivered.
    std::size_t pending() const { return requests_.size(); }
    std::size_t maxBytes() const { return maxBytes_; }

private:
    std::size_t maxBytes_;
    int nextId_ = 1;
    std::map<int, std::shared_ptr<WebTextRequest>> requests_;
    std::vector<std::pair<int, FetchOutcome>> finished_;
};

}  // namespace rh::web
