/*
 * Plays a mediation library through string-named calls: the bridge asks for one plugin object, and
 * its calls come back to a dispatcher that refuses inventory until initialization. Loads and shows
 * change per-placement flags, while a single open-advertisement slot, shared by all placements,
 * keeps two from being shown at once. Time passes through scheduler callbacks, which carry a load
 * or session number so that a late one changes nothing. Results leave as messages to the receiver.
 * The callbacks and the plugin point back at the library, so it has to outlive them.
 */
#include "platform/sdk/mediation_library.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/sdk/sdk_scheduler.h"
#include "platform/sdk/sdk_settings.h"

namespace rh {

// Forwards instance calls to the library and keeps no state, so every holder of the plugin sees
// the same placements and the same open advertisement.
class MediationLibrary::Plugin : public NativeObject {
public:
    explicit Plugin(MediationLibrary& library) : library_(library) {}
    std::string traceArea() const override { return kTraceArea; }
    std::string traceWord() const override { return "plugin"; }
    NativeValue invoke(std::string_view method, const NativeArgs& args) override {
        return library_.pluginCall(method, args);
    }

private:
    MediationLibrary& library_;
};

MediationLibrary::MediationLibrary(Engine& engine, SdkScheduler& scheduler, const SdkSettings& settings)
    : engine_(engine), scheduler_(scheduler), settings_(settings),
      plugin_(std::make_shared<Plugin>(*this)) {}

MediationLibrary::~MediationLibrary() = default;

NativeValue MediationLibrary::invokeStatic(std::string_view method, const NativeArgs&) {
    if (method == "instance") return NativeObjectPtr(plugin_);
    return {};
}

// Dispatches by method name. Unknown names fall through to an empty value instead of failing, and
// a call without arguments acts on placement 0.
NativeValue MediationLibrary::pluginCall(std::string_view method, const NativeArgs& args) {
    auto placementArg = [&] { return args.empty() ? 0 : args[0].asInt(); };
    if (method == "initialize") {
        ++initializeCount_;
        // The receiver is the fifth argument. If it is absent or not text, the name already set
        // stays in use.
        if (args.size() >= 5 && args[4].isString()) receiver_ = args[4].asString();
        // Consent is set again by each initialize; a call with fewer than six arguments turns it
        // back to false.
        consent_ = args.size() >= 6 && args[5].asBool();
        initialized_ = true;
        scheduler_.after(0, [this] { send("didInitialize", ""); });
        return {};
    }
    if (!initialized_) return beforeInitialize(method, placementArg());
    if (method == "isInterstitialAvailable") return interstitialAvailable(placementArg());
    if (method == "showInterstitial") {
        showInterstitial(placementArg());
        return {};
    }
    if (method == "isRewardedVideoAvailable") return rewardedReady(placementArg());
    if (method == "loadRewardedVideo") {
        loadRewarded(placementArg());
        return {};
    }
    if (method == "showRewardedVideo") {
        showRewarded(placementArg());
        return {};
    }
    // Banners, native and icon ads of the library: accepted and traced, nothing to show here.
    return {};
}

// The availability questions answer a real false here, not an empty value, so the caller still
// gets a bool.
NativeValue MediationLibrary::beforeInitialize(std::string_view method, int placement) {
    if (method == "isInterstitialAvailable" || method == "isRewardedVideoAvailable") return false;
    if (method == "showInterstitial" || method == "loadRewardedVideo" || method == "showRewardedVideo")
        engine_.log().write("Mediation stand-in: " + std::string(method) + "(" + std::to_string(placement) +
                            ") before initialize, nothing to show");
    return {};
}

// Draws at most once per advertisement and keeps the result, so repeated questions agree. With a
// fill of 0.3, a draw of 0.25 makes it ready, and later calls return that without drawing again.
bool MediationLibrary::interstitialAvailable(int placement) {
    Placement& p = placements_[placement];
    if (!p.interstitialDrawn) {
        std::uniform_real_distribution<float> chance(0.0f, 1.0f);
        p.interstitialDrawn = true;
        // fill 1 always fills and fill 0 never does, whatever the draw.
        p.interstitialReady = settings_.interstitialFill >= 1.0f ||
                              (settings_.interstitialFill > 0.0f && chance(fillRandom_) < settings_.interstitialFill);
    }
    return p.interstitialReady;
}

void MediationLibrary::showInterstitial(int placement) {
    // The open check comes first, so a show refused for that reason uses up no draw. A show with
    // no earlier availability question makes the draw here.
    if (open_ || !interstitialAvailable(placement)) return;
    Placement& p = placements_[placement];
    // Used up; the next request for this placement tries the fill chance afresh.
    p.interstitialReady = false;
    p.interstitialDrawn = false;
    openAd(AdKind::Interstitial, placement);
}

bool MediationLibrary::rewardedReady(int placement) const {
    auto it = placements_.find(placement);
    return it != placements_.end() && it->second.rewardedReady;
}

bool MediationLibrary::rewardedLoading(int placement) const {
    auto it = placements_.find(placement);
    return it != placements_.end() && it->second.rewardedLoading;
}

// A second load while one is running or ready is ignored, so a placement holds at most one
// rewarded video.
void MediationLibrary::loadRewarded(int placement) {
    Placement& p = placements_[placement];
    if (p.rewardedReady || p.rewardedLoading) return;
    p.rewardedLoading = true;
    const uint64_t load = ++nextLoad_;
    p.rewardedLoad = load;
    scheduler_.after(settings_.rewardedLoadSeconds, [this, placement, load] {
        Placement& q = placements_[placement];
        // Finishes only the load that scheduled this callback, and only while it is still in
        // flight.
        if (!q.rewardedLoading || q.rewardedLoad != load) return;
        q.rewardedLoading = false;
        q.rewardedReady = true;
    });
}

void MediationLibrary::showRewarded(int placement) {
    Placement& p = placements_[placement];
    if (open_ || !p.rewardedReady) return;
    p.rewardedReady = false;
    openAd(AdKind::RewardedVideo, placement);
}

void MediationLibrary::openAd(AdKind kind, int placement) {
    const double now = scheduler_.now();
    const double seconds = settings_.showSeconds;
    // Opened at 10 with 5 seconds to show, it ends at 15. A negative setting stores -1 and
    // schedules no end.
    open_ = OpenAdvertisement{kind, placement, now, seconds < 0 ? -1.0 : now + seconds};
    // Ties the timer to this showing. If a 30-second video opened at 10 is closed at 12 and
    // another opens at 13, the first timer still fires at 40 but carries the old number, so the
    // second video is not ended early.
    const uint64_t session = ++session_;
    if (seconds >= 0) scheduler_.after(seconds, [this, session] { reachEnd(session); });
}

bool MediationLibrary::canClose() const {
    if (!open_) return false;
    // Goes by the ended flag, not the clock: an interstitial whose time is up stays closed to the
    // player until its end callback has run.
    return open_->kind == AdKind::RewardedVideo || open_->ended || open_->endsAt < 0;
}

double MediationLibrary::secondsLeft() const {
    if (!open_ || open_->ended || open_->endsAt < 0) return 0;
    return std::max(0.0, open_->endsAt - scheduler_.now());
}

float MediationLibrary::progress() const {
    if (!open_) return 0;
    if (open_->ended) return 1;
    const double length = open_->endsAt - open_->openedAt;
    // Guards the division below against a zero length. Opened at 10 and ending at 15, the progress
    // at 12 is 0.4.
    if (open_->endsAt < 0 || length <= 0) return 0;
    return static_cast<float>(std::clamp((scheduler_.now() - open_->openedAt) / length, 0.0, 1.0));
}

void MediationLibrary::reachEnd(uint64_t session) {
    if (!open_ || session != session_ || open_->ended) return;
    open_->ended = true;
    // A rewarded video reports at its end, while still open; an interstitial reports only on
    // closing.
    if (open_->kind == AdKind::RewardedVideo) {
        const std::string placement = std::to_string(open_->placement);
        send("onRewardedVideoAdShown", placement);
        send("onRewardedVideoAdCompleted", placement);
    }
    if (settings_.autoClose) closeOpen();
}

bool MediationLibrary::closeAdvertisement() {
    if (!canClose()) return false;
    closeOpen();
    return true;
}

// Needs an open advertisement; both callers check first. The slot is copied and emptied before
// sending, since the message still needs its kind and placement. A rewarded video that ended sends
// nothing here, having reported already.
void MediationLibrary::closeOpen() {
    const OpenAdvertisement ad = *open_;
    open_.reset();
    const std::string placement = std::to_string(ad.placement);
    if (ad.kind == AdKind::Interstitial) {
        send("onInterstitialAdShown", placement);
    } else if (!ad.ended) {
        // Closed before its end: seen, but not earned.
        send("onRewardedVideoAdShown", placement);
    }
}

// The receiver is read at sending time, so a later initialize that names another one redirects the
// messages that follow.
void MediationLibrary::send(const std::string& method, const std::string& argument) {
    // What comes back from the library is logged, so a run shows which advertisement was seen,
    // earned or only closed.
    engine_.log().write("Mediation stand-in: " + method + "(" + argument + ") to " + receiver_);
    engine_.nativeMessages().post(receiver_, method, argument);
}

}  // namespace rh
