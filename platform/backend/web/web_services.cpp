/*
 * Registers the browser's versions of engine services and carries what the page has gathered into
 * the engine's log and raw input. Installing returns a State object, and each poll drains the
 * page's queues through it: log lines first, then touches, then back presses. The visibility check
 * and the store opening work without that state.
 */
#include "platform/backend/web/web_services.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend/web/browser_devices.h"
#include "platform/backend/web/browser_page.h"
#include "platform/backend/web/browser_web_text.h"
#include "platform/backend/web/local_storage.h"
#include "platform/backend/web/logic/back_button.h"
#include "platform/backend/web/logic/touch_tracker.h"
#include "platform/backend/web/logic/web_store.h"
#include "platform/core/engine.h"

namespace rh::web {

struct WebServices::State {
    explicit State(Log& l) : log(l) {}
    // Held by reference, so the log must outlive the services.
    Log& log;
    TouchTracker touches;
    BackButton back;
    std::vector<PageTouch> pageTouches;
    std::vector<double> touchScratch;
};

WebServices::WebServices(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
WebServices::~WebServices() = default;

namespace {

// Opening the file is the existence test: "videos/a.mp4" gives "/videos/a.mp4" if it can be read,
// else an empty string.
std::string packedFile(std::string_view name) {
    std::string path = "/" + std::string(name);
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return path;
    }
    return {};
}

}  // namespace

std::unique_ptr<WebServices> installWebServices(Engine& engine, Log& log, AssetLookup assetPath) {
    installPage(kCanvasId);
    engine.setService<VibrationService>(std::make_shared<BrowserVibration>(engine));
    engine.setService<UrlService>(std::make_shared<BrowserUrl>(engine));
    engine.setService<NetworkService>(std::make_shared<BrowserNetwork>());
    engine.setService<ScreenService>(std::make_shared<BrowserScreen>(kCanvasId));
    engine.setService<AppInfoService>(std::make_shared<BrowserAppInfo>());
    BrowserWebText::install(engine);
    BrowserVideo::install(engine, assetPath ? std::move(assetPath) : AssetLookup(packedFile));
    return std::make_unique<WebServices>(std::make_unique<WebServices::State>(log));
}

void pollWebServices(WebServices& services, RawInputState& raw) {
    WebServices::State& s = services.state();
    for (std::string& line : takePageLogLines()) s.log.write(line);

    double cssWidth = 0, cssHeight = 0;
    int width = 0, height = 0;
    canvasSizes(kCanvasId, cssWidth, cssHeight, width, height);
    s.touches.setSizes(static_cast<float>(cssWidth), static_cast<float>(cssHeight), width, height);
    // Cancelled before this frame's touches are fed in, so a touch that begins in the new batch is
    // not dropped with the old ones.
    if (takeTouchCancel()) s.touches.cancelAll();
    takePageTouches(s.pageTouches, s.touchScratch);
    for (const PageTouch& t : s.pageTouches) s.touches.onTouch(t.event, t.id, t.x, t.y);
    s.touches.fill(raw);

    // The count is taken once, so two waiting presses call press() twice before the single
    // apply().
    for (int presses = takeBackPresses(); presses > 0; --presses) s.back.press();
    s.back.apply(raw);
}

bool pageVisible(const WebServices&) { return pageIsVisible(); }

std::unique_ptr<KeyValueStore> openWebStore(Log& log, std::set<std::string, std::less<>> progressKeys) {
    auto store = WebStore::open(std::make_shared<LocalStorage>(), log);
    store->setProgressKeys(std::move(progressKeys));
    return store;
}

}  // namespace rh::web
