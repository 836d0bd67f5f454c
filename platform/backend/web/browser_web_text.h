#pragma once
// Web text through the page's fetch(), with the desktop's limits: 10 s for the whole download,
// at most 16 KiB kept (the transfer stops once past that), http and https only. An address
// relative to the page ("privacy-policy.txt") is a file of the page's own site. The browser
// runs the transfer; the frame loop takes what it came to and completes the request, so no
// request is touched outside the frame loop. Destroying the service aborts the downloads still
// running and leaves their requests undone.
#include <memory>

#include "platform/backend/web/logic/web_text_inbox.h"
#include "platform/device/web_text_service.h"

namespace rh {

class Engine;

namespace web {

class BrowserWebText : public WebTextService {
public:
    // Creates the service, puts it on the engine and hooks its delivery into every frame.
    static std::shared_ptr<BrowserWebText> install(Engine& engine);

    explicit BrowserWebText(Engine& engine) : engine_(engine) {}
    ~BrowserWebText() override;

    std::shared_ptr<WebTextRequest> get(const std::string& url) override;
    // Frame loop: takes the finished downloads from the page and completes their requests.
    void deliver();

private:
    Engine& engine_;
    WebTextInbox inbox_;
};

}  // namespace web
}  // namespace rh
