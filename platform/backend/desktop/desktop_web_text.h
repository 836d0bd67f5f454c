#pragma once
// Web text over the real network with libcurl. Each download runs on a thread of its own; the
// finished answers wait in a locked queue that the engine's input phase drains on the main
// thread, so a request object is only ever touched by the frame loop.
//
// Only http and https are fetched, redirects included; a reply other than 2xx is a failure
// named by its code alone ("HTTP 404"), never by the server's reason phrase, and headers past
// 64 KB fail as "response header too large". Every error is short printable text. At most
// `maxBytes` of a body are kept: the transfer stops once past that and the text is cut at a
// character boundary. Destroying the service aborts the downloads still running and drops their
// requests undone.
#include <atomic>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/web_text_service.h"

namespace rh {

class Engine;

namespace desktop {

struct WebTextOptions {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    std::size_t maxBytes = 16 * 1024;
};

// What one download came to, before the text contract is applied.
struct WebTextResult {
    bool ok = false;
    std::string body;   // when ok: at most maxBytes, never a split character
    std::string error;  // when !ok
};

// The blocking transfer itself, on the calling thread; `stop` turning true aborts it.
WebTextResult fetchWebText(const std::string& url, const WebTextOptions& options, const std::atomic<bool>& stop);

class DesktopWebText : public WebTextService {
public:
    // Creates the service, puts it on the engine and hooks its delivery into every frame.
    static std::shared_ptr<DesktopWebText> install(Engine& engine, WebTextOptions options = {});

    DesktopWebText(Engine& engine, WebTextOptions options);
    ~DesktopWebText() override;

    std::shared_ptr<WebTextRequest> get(const std::string& url) override;
    // Main thread: completes the requests whose downloads have finished.
    void deliver();
    // Downloads started and not yet delivered.
    std::size_t pending() const { return pending_; }

private:
    struct Finished {
        std::shared_ptr<WebTextRequest> request;
        WebTextResult result;
    };
    struct Worker {
        std::thread thread;
        std::atomic<bool> finished{false};
    };
    void finish(std::shared_ptr<WebTextRequest> request, WebTextResult result);

    Engine& engine_;
    WebTextOptions options_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<Finished> finished_;  // guarded by mutex_
    std::list<Worker> workers_;       // main thread only
    std::size_t pending_ = 0;         // main thread only
};

}  // namespace desktop
}  // namespace rh
