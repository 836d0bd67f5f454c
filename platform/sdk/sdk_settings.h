#pragma once
// How the stand-in SDKs behave. Tests and scenarios change these at any time; every SDK reads
// them when it next needs them.
#include <string>
#include <string_view>

namespace rh {

struct SdkSettings {
    // Chance, 0 to 1, that an interstitial has loaded for a placement when one is asked for.
    float interstitialFill = 1.0f;
    // Real seconds a rewarded video takes to load after loadRewardedVideo.
    float rewardedLoadSeconds = 1.0f;
    // Real seconds a shown advertisement runs: an interstitial's countdown, a rewarded video's
    // length. Negative: no end (an interstitial may be closed at once, a video never finishes).
    float showSeconds = 2.0f;
    // A stand-in player closes every advertisement the moment it may: scripted runs and the bot
    // go on by themselves. Interactive play turns it off, so the player closes the cards.
    bool autoClose = true;
    // The banner ad-unit id of the mediation configuration; empty means none is configured.
    std::string bannerUnit = "ca-app-pub-reefhunt/banner";
    // Every banner load fails, with this message.
    bool bannerFail = false;
    std::string bannerFailMessage = "No fill";
    // Every analytics call throws.
    bool analyticsFail = false;

    // Scenario form: `ads.interstitial.fill 0.5`, `ads.rewarded.load_seconds 1`,
    // `ads.show_seconds 2`, `ads.auto_close false`, `ads.banner_unit "ID"`, `banner.fail true`, `analytics.fail false`.
    // False (with the reason in *error) for an unknown key or a value that does not parse; the
    // setting then keeps its value.
    bool set(std::string_view key, std::string_view value, std::string* error = nullptr);
};

}  // namespace rh
