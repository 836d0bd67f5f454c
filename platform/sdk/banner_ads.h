#pragma once
// The banner-ad SDK: banner views made from an ad-unit id, a size and a position, requests with
// an optional extra, load, hide, destroy and a failed-to-load event. Found on the engine as
// `engine.service<rh::BannerAds>()`. Every call writes its trace line:
// banner.create("UNIT",320,50,top), banner.create("UNIT",W,H,X,Y), banner.load(),
// banner.load("npa","1"), banner.hide(), banner.destroy().
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/sdk_event.h"

namespace rh {

// Sizes and positions are in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;
    // The standard banner.
    static constexpr AdSize banner() { return {320, 50}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

class AdRequest {
public:
    class Builder {
    public:
        Builder& addExtra(std::string key, std::string value) {
            extras_.emplace_back(std::move(key), std::move(value));
            return *this;
        }
        AdRequest build() const { return AdRequest(extras_); }

    private:
        std::vector<std::pair<std::string, std::string>> extras_;
    };

    AdRequest() = default;
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }

private:
    explicit AdRequest(std::vector<std::pair<std::string, std::string>> extras)
        : extras_(std::move(extras)) {}
    std::vector<std::pair<std::string, std::string>> extras_;
};

struct AdFailedToLoadEventArgs {
    std::string message;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // After destroy the view never loads, shows or raises anything again.
    virtual void destroy() = 0;

    // Raised on the main thread, after the load call has returned.
    SdkEvent<BannerView*, const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
};

class BannerAds {
public:
    virtual ~BannerAds() = default;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                     int x, int y) = 0;
};

}  // namespace rh
