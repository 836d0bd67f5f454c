#pragma once
// The device a driven game runs on, as scenarios script it: the screen, the network and the web
// server's answers. The program fills these in from the fallback device services it set up, so a
// driver changes them without seeing any backend; each change applies from the next call of the
// service that reads it.
#include <string>

namespace drivers {

class ScriptedDevice {
public:
    virtual ~ScriptedDevice() = default;
    virtual void setScreen(int width, int height) = 0;
    virtual void setDpi(float dpi) = 0;
    virtual void setNetworkReachable(bool reachable) = 0;
    // `text` answers every later request for `url` ("*": any URL without an answer of its own).
    virtual void setWebReply(const std::string& url, const std::string& text) = 0;
    // Requests for `url` fail from now on.
    virtual void failWebRequests(const std::string& url) = 0;
};

}  // namespace drivers
