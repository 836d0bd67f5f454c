/*
 * Creates banner views that only keep state: nothing is fetched or drawn here. A view writes its
 * trace line as soon as it is called, while the outcome of a load arrives later through the
 * scheduler. The owner lists its views by weak pointer, so the caller who created a banner decides
 * how long it lives.
 */
#include "platform/sdk/standin_banner_ads.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/sdk/sdk_scheduler.h"
#include "platform/sdk/sdk_settings.h"

namespace rh {

class StandInBannerAds::View : public BannerView, public std::enable_shared_from_this<View> {
public:
    View(StandInBannerAds& owner, ViewState state) : owner_(owner), state_(std::move(state)) {}

    void loadAd(const AdRequest& request) override {
        if (state_.destroyed) return;
        std::string line = "banner.load(";
        bool first = true;
        for (const auto& [key, value] : request.extras()) {
            if (!first) line.push_back(',');
            line += TraceArg(key).text + "," + TraceArg(value).text;
            first = false;
        }
        line.push_back(')');
        owner_.trace_.write(std::move(line));
        state_.lastExtras = request.extras();
        ++state_.loadCount;
        // The number of this load goes with the callback. After two loads in a row loadCount is 2,
        // so the callback carrying 1 gives up and only the latest load settles the state.
        const int load = state_.loadCount;
        // A weak pointer, so a load still waiting does not keep alive a view its caller has
        // dropped.
        std::weak_ptr<View> weak = shared_from_this();
        owner_.scheduler_.after(0, [weak, load] {
            auto self = weak.lock();
            if (!self || self->state_.destroyed || self->state_.loadCount != load) return;
            // The setting is read when the load finishes, not when it was asked for, so a change
            // made in between counts.
            if (self->owner_.settings_.bannerFail) {
                self->state_.loaded = false;
                AdFailedToLoadEventArgs args{self->owner_.settings_.bannerFailMessage};
                self->OnAdFailedToLoad.raise(self.get(), args);
            } else {
                self->state_.loaded = true;
            }
        });
    }
    void show() override {
        if (state_.destroyed) return;
        owner_.trace_.write("banner.show()");
        state_.hidden = false;
    }
    void hide() override {
        if (state_.destroyed) return;
        owner_.trace_.write("banner.hide()");
        state_.hidden = true;
    }
    void destroy() override {
        if (state_.destroyed) return;
        owner_.trace_.write("banner.destroy()");
        state_.destroyed = true;
        state_.loaded = false;
        // Drops the listeners, and with them whatever they captured. The destroyed flag makes
        // later calls return before they trace or change anything.
        OnAdFailedToLoad.clear();
    }

    const ViewState& state() const { return state_; }

private:
    StandInBannerAds& owner_;
    ViewState state_;
};

std::shared_ptr<BannerView> StandInBannerAds::createBanner(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) {
    trace_.write(formatTraceCall("banner.create",
                                 {adUnitId, size.width, size.height,
                                  TraceArg::word(position == AdPosition::Top ? "top" : "bottom")}));
    ViewState s;
    s.adUnitId = adUnitId;
    s.size = size;
    s.standardPosition = true;
    s.position = position;
    return make(std::move(s));
}

std::shared_ptr<BannerView> StandInBannerAds::createBanner(const std::string& adUnitId, AdSize size,
                                                           int x, int y) {
    trace_.write(formatTraceCall("banner.create", {adUnitId, size.width, size.height, x, y}));
    ViewState s;
    s.adUnitId = adUnitId;
    s.size = size;
    s.x = x;
    s.y = y;
    return make(std::move(s));
}

std::shared_ptr<BannerView> StandInBannerAds::make(ViewState state) {
    auto view = std::make_shared<View>(*this, std::move(state));
    // Dead and destroyed entries are swept out only here, when a new banner is made, so both
    // views() functions must skip them on their own.
    std::erase_if(views_, [](const std::weak_ptr<View>& w) {
        auto v = w.lock();
        return !v || v->state().destroyed;
    });
    views_.push_back(view);
    return view;
}

// The pointers lead into the views themselves, which this class does not keep alive: use them at
// once and do not store them.
std::vector<const StandInBannerAds::ViewState*> StandInBannerAds::views() const {
    std::vector<const ViewState*> out;
    for (const auto& w : views_)
        if (auto v = w.lock(); v && !v->state().destroyed) out.push_back(&v->state());
    return out;
}

size_t StandInBannerAds::views(const ViewState** out, size_t max) const {
    size_t n = 0;
    for (const auto& w : views_) {
        // With more live banners than max, the oldest are written and the later ones left out.
        if (n == max) break;
        if (auto v = w.lock(); v && !v->state().destroyed) out[n++] = &v->state();
    }
    return n;
}

}  // namespace rh
