#pragma once
// What the advertising and utility SDKs put over the game: the interstitial and rewarded-video
// cards, banners in the rectangles the banner SDK placed them, the exit dialog and toasts. They
// are interface elements of the engine's own, on one canvas above every scene's (kept across
// scene loads), so the event system routes to them like any button: while a card or the dialog
// is up its full-screen shade takes every pointer and touch, and nothing reaches the game's
// interface underneath. The back key closes what may be closed and never reaches the game then.
//
// The cards themselves know no SDK: an AdCardFeed (ad_card_feed.h feeds them from our stand-ins)
// says, each frame, what the SDKs show and carries the player's answers back.
#include <array>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/rect.h"

namespace rh {

class Button;
class Canvas;
class Image;
class RectTransform;
class Text;

struct AdCardView {
    enum class Card { None, Interstitial, RewardedVideo };
    Card card = Card::None;
    int placement = 0;
    double secondsLeft = 0;  // of the countdown or the video
    float progress = 0;      // 0 to 1, how far the video has run
    bool closable = false;
    bool watched = false;    // the video ran to its end: the reward is earned
    bool exitDialog = false;
    const std::string* toast = nullptr;  // the toast on screen, if any

    // Banners in screen pixels, measured from the top-left corner as the SDK places them.
    static constexpr size_t kMaxBanners = 4;
    struct Banner {
        Rect pixels;
        bool shown = false;  // loaded and not hidden
        bool large = false;  // placed at a custom position
    };
    std::array<Banner, kMaxBanners> banners{};
    size_t bannerCount = 0;
};

class AdCardFeed {
public:
    virtual ~AdCardFeed() = default;
    virtual void read(AdCardView& view) = 0;
    virtual void closeCard() = 0;
    virtual void answerExitDialog(bool yes) = 0;
};

class AdCards : public Behaviour<AdCards> {
public:
    static constexpr int kSortOrder = 30000;  // above every scene's canvas

    // Builds the cards' canvas on the persistent root and hooks the back key; a second call
    // replaces the feed.
    static AdCards& install(Engine& engine, std::shared_ptr<AdCardFeed> feed);

    void update() override;
    const AdCardView& view() const { return view_; }

private:
    void build();
    void refresh();
    void placeBanners(float scale);
    void backKey();

    std::shared_ptr<AdCardFeed> feed_;
    AdCardView view_;
    bool built_ = false;

    // The cards' own elements, children of this object.
    Handle<Canvas> canvas_;
    std::array<Handle<RectTransform>, AdCardView::kMaxBanners> bannerRects_{};
    std::array<Handle<Text>, AdCardView::kMaxBanners> bannerTexts_{};
    Handle<GameObject> exitDialog_, card_, countdown_, closeButton_, progress_, toast_;
    Handle<Text> title_, body_, countdownText_, progressText_, toastText_;
    Handle<Image> progressFill_;
    Handle<RectTransform> toastRect_;
    std::string shownToast_;
    int shownSeconds_ = -1;
};

}  // namespace rh
