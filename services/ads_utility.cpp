/*
 * Carries out each advertisement request against whatever is running at that moment: the engine,
 * its per-run State and the TessalAds object are looked up again in every call, and a step whose
 * piece is absent is skipped. Interstitials and rewarded videos go through TessalAds, while both
 * banners are created directly by the banner SDK with the unit id TessalAds holds. For a large
 * banner, showBigBanner works out the rectangle, ShowLargeBanner replaces the view, and
 * followScreen repeats that path when the screen size changes. showRewardedVideo stores the
 * listener that internalRewardedComplete calls later.
 */
#include "services/ads_utility.h"

#include <cmath>
#include <cstdio>

#include "ad_mediation/tessal_ads.h"
#include "platform/core/engine.h"
#include "platform/device/app_info_service.h"
#include "platform/device/screen_service.h"
#include "platform/device/url_service.h"
#include "platform/sdk/native_bridge.h"
#include "platform/sdk/native_utility.h"

namespace {

// Consent::onTessalInitialized loads the same placement as a literal 4, so the two numbers must
// change together.
constexpr int kRewardedPlacement = 4;
// Also the placement showAd uses on every third call, whatever index it was given.
constexpr int kExitPlacement = 0;
// Screens that report no density are treated as the baseline density, where a
// density-independent pixel is one pixel.
constexpr float kBaselineDpi = 160.0f;

void debugLog(std::string_view line) {
    if (rh::Engine* e = rh::Engine::current()) e->log().write(line);
}

// Logs the absence itself, so callers only need a null test before using the result.
TessalAds* tessal() {
    TessalAds* t = TessalAds::Instance();
    if (!t) debugLog("AdsUtility: no TessalAds in the loaded scenes; advertisement call skipped");
    return t;
}

// An empty result means either no TessalAds or no id filled in; both banner methods treat the two
// alike and create nothing.
std::string bannerUnitId() {
    TessalAds* t = TessalAds::Instance();
    return t ? t->adIDList.Admob.AdmobBannerAdUnitID : std::string();
}

rh::BannerAds* bannerSdk() {
    rh::Engine* e = rh::Engine::current();
    return e ? e->service<rh::BannerAds>() : nullptr;
}

void nativeUtility(const std::string& className, std::string_view method, const rh::NativeArgs& args) {
    rh::Engine* e = rh::Engine::current();
    if (!e) return;
    if (auto* bridge = e->service<rh::NativeBridge>()) bridge->callStatic(className, method, args);
}

}  // namespace

// The pointer reaches into the current engine's run state, so fetch it in each call instead of
// keeping it in a variable that could outlast that engine.
AdsUtility::State* AdsUtility::state() {
    rh::Engine* e = rh::Engine::current();
    if (!e) return nullptr;
    return &e->runState().get<State>();
}

void AdsUtility::showToast(std::string_view text) {
    if (State* s = state()) nativeUtility(s->fullClassName, "showToast", {std::string(text)});
}

void AdsUtility::log(std::string_view msg) {
    std::string line(kLogTag);
    line += " : ";
    line += msg;
    debugLog(line);
}

void AdsUtility::showAd(int index) {
    State* s = state();
    if (!s) return;
    // Counts calls, not advertisements shown, and moves even when no TessalAds is loaded. Calls 1
    // and 2 use the caller's index, call 3 uses kExitPlacement and sets the count back to 0, so
    // calls 4 and 5 use the index again.
    s->CPCheck += 1;
    TessalAds* t = tessal();
    if (s->CPCheck == 3) {
        if (t) t->ShowInterstitial(kExitPlacement);
        log("Showing CP");
        s->CPCheck = 0;
    } else {
        if (t) t->ShowInterstitial(index);
        log("Showing Normal Ad from Mediation.");
    }
}

// The exit dialog is asked for first, then the advertisement. Both branches of showAd end at
// placement 0 here, but the call still advances the pacing count for the screens that follow.
void AdsUtility::showExitAd() {
    if (State* s = state()) nativeUtility(s->fullClassName, "showExitDialog", {});
    showAd(kExitPlacement);
}

void AdsUtility::showBanner() {
    showSmartBanner();
    log("Call sent for Banner...");
}

void AdsUtility::showSmartBanner() {
    State* s = state();
    if (!s) return;
    const std::string unit = bannerUnitId();
    if (unit.empty()) {
        debugLog("Banner ID is NUll, Cannot Show Banner AD.");
        return;
    }
    // The old view goes before the SDK is looked up, so a missing SDK leaves no banner at all,
    // whereas an empty unit id has already returned above and leaves the old one up.
    if (s->SmartBannerView) {
        s->SmartBannerView->destroy();
        s->SmartBannerView.reset();
    }
    rh::BannerAds* sdk = bannerSdk();
    if (!sdk) {
        debugLog("AdsUtility: no banner SDK; banner skipped");
        return;
    }
    s->SmartBannerView = sdk->createBanner(unit, rh::AdSize::banner(), rh::AdPosition::Top);
    s->SmartBannerView_request = rh::AdRequest::Builder().build();
    if (s->SmartBannerView) s->SmartBannerView->loadAd(s->SmartBannerView_request);
}

// Only hides: the view stays in State until the next showSmartBanner destroys it and creates a new
// one.
void AdsUtility::hideBanner() {
    debugLog("Hiding Banner in Utils.");
    State* s = state();
    if (s && s->SmartBannerView) s->SmartBannerView->hide();
}

// Works in density-independent pixels. A 1920x1080 screen at 320 dpi has scale 2, so 960x540 dp;
// the banner is 320 wide (a third) and 245 high (540 / 2.2, cut). On the right, x = 960 - 48 - 320
// = 592 and y = 270 - 122 + 15 = 163; on the left, x = 48 with the same y.
void AdsUtility::showBigBanner(BigBannerPosition position) {
    rh::Engine* e = rh::Engine::current();
    if (!e) return;
    auto* screen = e->service<rh::ScreenService>();
    if (!screen) {
        debugLog("AdsUtility: no screen service; large banner skipped");
        return;
    }
    float dpi = screen->dpi();
    // Negated so that a NaN falls back too, along with zero and negative values; the division
    // below then has a positive scale.
    if (!(dpi > 0.0f)) dpi = kBaselineDpi;
    const float scale = dpi / 160.0f;
    const int heightDp = static_cast<int>(std::trunc(static_cast<float>(screen->height()) / scale));
    const int widthDp = static_cast<int>(std::trunc(static_cast<float>(screen->width()) / scale));
    const int w = static_cast<int>(std::trunc(widthDp / 3.0));
    const int h = static_cast<int>(std::trunc(heightDp / 2.2));
    // A position that is neither Right nor Left keeps 0, 0.
    int x = 0;
    int y = 0;
    if (position == BigBannerPosition::Right) {
        x = widthDp - widthDp / 20 - w;
        y = heightDp / 2 - h / 2 + 15;
    } else if (position == BigBannerPosition::Left) {
        x = widthDp / 20;
        y = heightDp / 2 - h / 2 + 15;
    }
    ShowLargeBanner(w, h, x, y);
    // Must follow ShowLargeBanner, which clears bigBannerPosition. Without a created view nothing
    // is recorded, so followScreen has nothing to place.
    if (State* s = state(); s && s->BigbannerView) {
        s->bigBannerPosition = position;
        s->bigBannerScreenWidth = screen->width();
        s->bigBannerScreenHeight = screen->height();
        // followScreen comes back through this method, so without the flag each placement would
        // add one more per-frame hook.
        if (!s->followsScreen) {
            s->followsScreen = true;
            // Hooked in after this frame's input hooks have run: a button's click (routed by
            // one of them) may be what asked for the banner.
            e->postUiEvent([e] { e->addInputHook([] { AdsUtility::followScreen(); }); });
        }
    }
    log("Call Sent to Show BigBanner with :" + std::to_string(widthDp) + " Height Is: " +
        std::to_string(heightDp) + "  " + std::to_string(w) + "X" + std::to_string(h) + ":::" +
        std::to_string(x) + "::" + std::to_string(y));
}

// showBigBanner records the new size, so one size change causes one new placement. If that attempt
// creates no view, the position stays cleared and later frames return early.
void AdsUtility::followScreen() {
    State* s = state();
    rh::Engine* e = rh::Engine::current();
    if (!s || !e || !s->bigBannerPosition || !s->BigbannerView) return;
    const auto* screen = e->service<rh::ScreenService>();
    // A minimised window has no size to place a banner in; it is placed when the window is back.
    if (!screen || screen->width() <= 0 || screen->height() <= 0 ||
        (screen->width() == s->bigBannerScreenWidth && screen->height() == s->bigBannerScreenHeight))
        return;
    // The position is passed by value, so it survives ShowLargeBanner clearing the field it came
    // from.
    showBigBanner(*s->bigBannerPosition);
}

void AdsUtility::ShowLargeBanner(int width, int height, int posX, int posY) {
    State* s = state();
    if (!s) return;
    // A banner at a position of the caller's own does not follow the screen.
    s->bigBannerPosition.reset();
    if (s->BigbannerView) {
        // The handler comes off before the view is destroyed, so a view that another shared owner
        // still holds no longer reports here.
        s->BigbannerView->OnAdFailedToLoad.remove(&AdsUtility::HandleOnBigBannerAdFailedToLoad);
        s->BigbannerView->destroy();
        s->BigbannerView.reset();
    }
    // Checked after the old view is gone, so unlike in showSmartBanner an empty id here also
    // removes the banner on screen.
    const std::string unit = bannerUnitId();
    if (unit.empty()) return;
    rh::BannerAds* sdk = bannerSdk();
    if (!sdk) {
        debugLog("AdsUtility: no banner SDK; banner skipped");
        return;
    }
    s->BigbannerView = sdk->createBanner(unit, rh::AdSize{width, height}, posX, posY);
    if (!s->BigbannerView) return;
    // Subscribed before loadAd, so a failure reported during that call is logged as well.
    s->BigbannerView->OnAdFailedToLoad.add(&AdsUtility::HandleOnBigBannerAdFailedToLoad);
    // The stored answer is read again for each new banner, so a changed answer counts from the
    // next one. The engine needs no null test, since state() returned a pointer only because one
    // is running.
    rh::AdRequest::Builder builder;
    // A player who declined consent gets non-personalised advertisements.
    if (rh::Engine::current()->store().getInt("ConsentValue", 0) == 1) builder.addExtra("npa", "1");
    s->bigBannerView_request = builder.build();
    s->BigbannerView->loadAd(s->bigBannerView_request);
}

void AdsUtility::HandleOnBigBannerAdFailedToLoad(rh::BannerView*, const rh::AdFailedToLoadEventArgs& args) {
    debugLog("HandleBannerFailedToReceiveAd event received with message: " + args.message);
}

// Unlike hideBanner this destroys the view. Clearing the position makes followScreen return early;
// its hook stays in place for the next large banner.
void AdsUtility::hideBigBanner() {
    State* s = state();
    if (!s) return;
    s->bigBannerPosition.reset();
    if (!s->BigbannerView) return;
    s->BigbannerView->OnAdFailedToLoad.remove(&AdsUtility::HandleOnBigBannerAdFailedToLoad);
    s->BigbannerView->hide();
    s->BigbannerView->destroy();
    s->BigbannerView.reset();
}

void AdsUtility::showRewardedVideo(rh::Component* caller) {
    log("Rewarded Button Clicked... showRewardedVideo");
    State* s = state();
    if (!s) return;
    TessalAds* t = tessal();
    if (t && t->IsRewardedVideoAvailable(kRewardedPlacement)) {
        // A null caller keeps the listener stored earlier. The listener changes only on this
        // branch, so a request that finds no video leaves it alone.
        if (caller) {
            if (dynamic_cast<RewardedVideoListenrer*>(caller))
                s->RewardedcallbackObj = rh::Handle<rh::Component>(caller);
            else
                s->RewardedcallbackObj.reset();
        }
        // Removing first keeps a single subscription however many videos are started; otherwise
        // one completion could reward the player several times.
        TessalAds::onRewardedVideoAdCompletedEvent().remove(&AdsUtility::internalRewardedComplete);
        TessalAds::onRewardedVideoAdCompletedEvent().add(&AdsUtility::internalRewardedComplete);
        t->ShowRewardedVideo(kRewardedPlacement);
    } else {
        // Asks for a load now, so a later press can find a video ready.
        if (t) t->LoadRewarded(kRewardedPlacement);
        log("Rewarded Button Clicked... NotRewardedVideoAvailable 4");
        nativeUtility(s->fullClassName, "showToast", {"No Video is Availble, Please Try Later."});
    }
}

void AdsUtility::internalRewardedComplete() {
    log("Rewarded Video Complete User Shall be rewarded");
    State* s = state();
    if (!s) return;
    rh::Component* target = s->RewardedcallbackObj.get();
    // Casts across from the component to the listener interface. A null target gives null, so one
    // test covers a listener that was destroyed, never set or emptied.
    auto* listener = dynamic_cast<RewardedVideoListenrer*>(target);
    if (!listener) {
        // A destroyed listener reads as none; forget it so nothing points at it later.
        s->RewardedcallbackObj.reset();
        log("Call Back Object is Null, Cant Reward Users. Needs a Fix in Code.");
        return;
    }
    listener->RewardedVideoComplete();
    // Loads the next video once the reward is given, ready for the next press.
    if (TessalAds* t = tessal()) t->LoadRewarded(kRewardedPlacement);
}

bool AdsUtility::isDealayCompleteForAds() { return true; }

void AdsUtility::setTime1ForAds() {
    if (State* s = state()) s->Time1ForAds = std::chrono::system_clock::now();
}

void AdsUtility::openRateApp() {
    rh::Engine* e = rh::Engine::current();
    if (!e) return;
    auto* info = e->service<rh::AppInfoService>();
    auto* urls = e->service<rh::UrlService>();
    if (!info || !urls) {
        debugLog("AdsUtility: no application info or URL service; store page not opened");
        return;
    }
    urls->openUrl(std::string(kStoreDetailsPage) + info->identifier());
}

void AdsUtility::sendFeedbackEmail(const std::string& supportEmail) {
    rh::Engine* e = rh::Engine::current();
    if (!e) return;
    auto* info = e->service<rh::AppInfoService>();
    auto* urls = e->service<rh::UrlService>();
    if (!info || !urls) {
        debugLog("AdsUtility: no application info or URL service; feedback mail not opened");
        return;
    }
    // Both parts are escaped because a space or "&" in the product name would break the link's
    // query. "Issues With: " becomes "Issues%20With%3A%20".
    const std::string subject =
        MyEscapeURL("Issues With: " + info->productName() + " Platform: " + info->platform());
    const std::string body = MyEscapeURL("Please Type Your Feedback Below");
    urls->openUrl("mailto:" + supportEmail + "?subject=" + subject + "&body=" + body);
}

std::string AdsUtility::MyEscapeURL(std::string_view text) {
    // Form encoding keeps letters, digits and "-_.*" as they are and writes a space as "+";
    // the "+" then becomes "%20", so only spaces end up as "%20".
    std::string out;
    // The worst case is three characters for each byte, so the string never has to grow in the
    // loop.
    out.reserve(text.size() * 3);
    // Bytes must be unsigned: a negative char would widen to an int and print as eight hex digits.
    // The UTF-8 bytes of "é" come out as "%C3%A9".
    for (unsigned char c : text) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.' || c == '*';
        if (keep) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out += "%20";
        } else {
            // Room for "%", two hex digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}
