/*
 * Turns the state of the SDK services into the AdCardView the cards draw, and passes the player's
 * answers back to the mediation library or the utility class. read() fills in only what is up and
 * appends banners from bannerCount, so the caller must hand it a fresh view each time. The toast
 * goes in as a pointer, not a copy.
 */
#include "platform/standins/ad_card_feed.h"

#include "platform/device/screen_service.h"

namespace rh {

void AdCardFeedFromSdk::read(AdCardView& view) {
    MediationLibrary& mediation = sdk_.mediation();
    if (const auto& ad = mediation.openAdvertisement()) {
        const bool rewarded = ad->kind == MediationLibrary::AdKind::RewardedVideo;
        view.card = rewarded ? AdCardView::Card::RewardedVideo : AdCardView::Card::Interstitial;
        view.placement = ad->placement;
        view.secondsLeft = mediation.secondsLeft();
        view.progress = mediation.progress();
        view.closable = mediation.canClose();
        // An interstitial that has ended must not count as watched, because watched stands for an
        // earned reward.
        view.watched = rewarded && ad->ended;
    }
    view.exitDialog = sdk_.utility().exitDialogOpen();
    if (const auto& toast = sdk_.utility().toast()) view.toast = &*toast;
    else if (!notice_.empty()) view.toast = &notice_;

    const auto* screen = engine_.service<ScreenService>();
    const float width = screen ? static_cast<float>(screen->width()) : 0;
    const float height = screen ? static_cast<float>(screen->height()) : 0;
    // A screen that knows no density is taken at the baseline one, a pixel per dp.
    const float dpi = screen && screen->dpi() > 0 ? screen->dpi() : 160;
    // At 320 dpi this is 2, so a 320 by 50 dp banner covers 640 by 100 pixels; centred on a screen
    // 1280 wide, its left edge is at 320.
    const float perDp = dpi / 160;
    const StandInBannerAds::ViewState* banners[AdCardView::kMaxBanners];
    const size_t count = sdk_.banners().views(banners, AdCardView::kMaxBanners);
    for (size_t i = 0; i < count; ++i) {
        const auto* banner = banners[i];
        AdCardView::Banner& b = view.banners[view.bannerCount++];
        const float w = static_cast<float>(banner->size.width) * perDp;
        const float h = static_cast<float>(banner->size.height) * perDp;
        if (banner->standardPosition) {
            // The standard banner is centred on the top or bottom edge.
            const float y = banner->position == AdPosition::Top ? 0 : height - h;
            b.pixels = {(width - w) * 0.5f, y, w, h};
        } else {
            b.pixels = {static_cast<float>(banner->x) * perDp, static_cast<float>(banner->y) * perDp, w, h};
            b.large = true;
        }
        // A banner still loading or hidden keeps its slot in the view and is only marked as not
        // shown.
        b.shown = banner->loaded && !banner->hidden;
    }
}

void AdCardFeedFromSdk::closeCard() { sdk_.mediation().closeAdvertisement(); }

void AdCardFeedFromSdk::answerExitDialog(bool yes) { sdk_.utility().answerExitDialog(yes); }

void installAdCards(Engine& engine, SdkServices& sdk, std::string notice) {
    AdCards::install(engine, std::make_shared<AdCardFeedFromSdk>(engine, sdk, std::move(notice)));
}

}  // namespace rh
