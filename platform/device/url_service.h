#pragma once
// Hands web, store and mailto addresses to the browser, the store app or the mail client.
// Backends open the address as one argument, never through a shell command line.
#include <string>

namespace rh {

class UrlService {
public:
    virtual ~UrlService() = default;
    virtual void openUrl(const std::string& url) = 0;  // trace `url.open("…")`
};

}  // namespace rh
