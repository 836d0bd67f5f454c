#pragma once
// Stand-in for the mediation maker's native library, registered on the native bridge as
// kClassName. Its static "instance" answers the plugin object the game's bridge forwards to.
//
// Inventory per placement: an interstitial is there with the configured fill chance when one is
// asked for; a rewarded video is there once a loadRewardedVideo has finished loading, the
// configured time later. Showing an advertisement uses it up.
//
// A shown advertisement runs for the configured time: an interstitial counts down and only then
// may be closed, which sends "onInterstitialAdShown"; a rewarded video that runs to its end sends
// "onRewardedVideoAdShown" and "onRewardedVideoAdCompleted" and may then be closed, while one
// closed before its end sends "onRewardedVideoAdShown" alone: no reward. With auto-close set (the
// scripted runs) the advertisement closes itself the moment it may. Messages go to the receiving
// object through the engine's native message queue, each also written to the log. "didInitialize" comes on the frame after
// "initialize". Before "initialize" (which the game calls once the player has answered the
// consent question) the library has no inventory, as a real one has none: nothing is
// available, a load or a show does nothing and is logged.
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/sdk/native_bridge.h"

namespace rh {

class Engine;
class SdkScheduler;
struct SdkSettings;

class MediationLibrary : public NativeClass {
public:
    static constexpr const char* kClassName = "com.tessalads.mediation.TessalAdsPlugin";
    static constexpr const char* kTraceArea = "mediation";

    enum class AdKind { Interstitial, RewardedVideo };
    struct OpenAdvertisement {
        AdKind kind;
        int placement;
        double openedAt;    // real time
        double endsAt;      // real time its countdown or video ends; negative: it has no end
        bool ended = false; // the countdown is over, or the video ran to its end
    };

    MediationLibrary(Engine& engine, SdkScheduler& scheduler, const SdkSettings& settings);
    ~MediationLibrary() override;

    NativeValue invokeStatic(std::string_view method, const NativeArgs& args) override;

    // For the advertisement cards and for tests.
    const std::optional<OpenAdvertisement>& openAdvertisement() const { return open_; }
    // Whether the player may close the open advertisement now: an interstitial once its
    // countdown is over (or when it has none), a rewarded video at any time.
    bool canClose() const;
    // Real seconds until the open advertisement's countdown or video ends (0 when over or
    // without an end), and how far it has run, 0 to 1.
    double secondsLeft() const;
    float progress() const;
    // The player closes the open advertisement; false (and nothing happens) when it may not be
    // closed yet or none is open.
    bool closeAdvertisement();
    bool initialized() const { return initialized_; }
    bool userConsent() const { return consent_; }
    int initializeCount() const { return initializeCount_; }
    bool rewardedReady(int placement) const;
    bool rewardedLoading(int placement) const;

private:
    class Plugin;
    friend class Plugin;

    struct Placement {
        bool interstitialDrawn = false;  // the fill chance has been tried for the current ad
        bool interstitialReady = false;
        bool rewardedReady = false;
        bool rewardedLoading = false;
        uint64_t rewardedLoad = 0;  // which load is in flight, so a stale one finishes nothing
    };

    NativeValue pluginCall(std::string_view method, const NativeArgs& args);
    NativeValue beforeInitialize(std::string_view method, int placement);
    bool interstitialAvailable(int placement);
    void showInterstitial(int placement);
    void loadRewarded(int placement);
    void showRewarded(int placement);
    void openAd(AdKind kind, int placement);
    void reachEnd(uint64_t session);
    void closeOpen();
    void send(const std::string& method, const std::string& argument);

    Engine& engine_;
    SdkScheduler& scheduler_;
    const SdkSettings& settings_;
    std::shared_ptr<Plugin> plugin_;
    std::map<int, Placement> placements_;
    std::optional<OpenAdvertisement> open_;
    uint64_t session_ = 0;
    uint64_t nextLoad_ = 0;
    std::string receiver_ = "TessalAds";
    bool initialized_ = false;
    bool consent_ = false;
    int initializeCount_ = 0;
    std::mt19937 fillRandom_{20240611u};
};

}  // namespace rh
