#pragma once
// What the browser build's platform uses of the page, in four calls:
//
//   auto services = rh::web::installWebServices(engine, engine.log(), assetPath);
//       after the fallback services: replaces vibration, URLs, reachability, web text, the
//       screen, video and the application info with the browser's, and sets the page up (touches kept for the game,
//       back navigation, visibility, audio unlock, full screen and landscape lock on the first
//       tap). `assetPath` finds packed files ("videos/Zorvan.mp4"); without it files are looked
//       for at the root of the packed file system.
//   rh::web::pollWebServices(*services, engine.rawInput());
//       once per frame before engine.frame, after the platform has written keys and mouse:
//       writes the canvas's touches and turns back presses into the back key (Escape).
//   rh::web::pageVisible(*services)
//       false while the page is hidden: the loop pauses the game then.
//   engine.setStore(rh::web::openWebStore(engine.log(), {"unlockLevel"}));
//       the browser's store, in place of the desktop's SQLite file; the named int keys are
//       progress, which another tab's save never lowers.
//
// The canvas is the page's <canvas id="canvas">.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/backend/web/browser_video.h"

namespace rh {

class Engine;
class Log;
class KeyValueStore;
struct RawInputState;

namespace web {

inline constexpr const char* kCanvasId = "canvas";

class WebServices {
public:
    struct State;
    explicit WebServices(std::unique_ptr<State> state);
    ~WebServices();
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    State& state() { return *state_; }

private:
    std::unique_ptr<State> state_;
};

std::unique_ptr<WebServices> installWebServices(Engine& engine, Log& log, AssetLookup assetPath = {});
void pollWebServices(WebServices& services, RawInputState& raw);
bool pageVisible(const WebServices& services);
std::unique_ptr<KeyValueStore> openWebStore(Log& log, std::set<std::string, std::less<>> progressKeys = {});

}  // namespace web
}  // namespace rh
