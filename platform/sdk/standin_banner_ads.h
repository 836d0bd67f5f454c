#pragma once
// Our banner-ad SDK: banner views that remember their unit, size, position and state, load on the
// frame after the load call (or fail then, when the settings say so), and write the banner trace
// lines. The advertisement cards draw the views listed by views().
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/banner_ads.h"

namespace rh {

class Trace;
class SdkScheduler;
struct SdkSettings;

class StandInBannerAds : public BannerAds {
public:
    struct ViewState {
        std::string adUnitId;
        AdSize size;
        bool standardPosition = false;  // top of the screen
        AdPosition position = AdPosition::Top;
        int x = 0, y = 0;                // custom position
        bool loaded = false;
        bool hidden = false;
        bool destroyed = false;
        int loadCount = 0;
        std::vector<std::pair<std::string, std::string>> lastExtras;
    };

    StandInBannerAds(Trace& trace, SdkScheduler& scheduler, const SdkSettings& settings)
        : trace_(trace), scheduler_(scheduler), settings_(settings) {}

    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, int x,
                                             int y) override;

    // The views not yet destroyed, oldest first.
    std::vector<const ViewState*> views() const;
    // The same into `out`, at most `max` of them, without allocating (read every frame by the
    // cards that draw them); returns how many were written.
    size_t views(const ViewState** out, size_t max) const;

private:
    class View;
    std::shared_ptr<BannerView> make(ViewState state);

    Trace& trace_;
    SdkScheduler& scheduler_;
    const SdkSettings& settings_;
    std::vector<std::weak_ptr<View>> views_;
};

}  // namespace rh
