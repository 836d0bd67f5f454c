/*
 * Builds one tree of interface elements for advertisements, the exit dialog, toasts and banners,
 * then keeps it in step with an AdCardFeed. install() creates the persistent object and build()
 * makes the elements once, hidden. After that update() reads a fresh view each frame and refresh()
 * switches elements on or off and rewrites texts from it. The back key takes a separate path: an
 * input hook reads the feed for itself and answers it directly. Elements are held as handles and
 * checked before use, so one that has gone is skipped.
 */
#include "platform/standins/ad_cards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"

namespace rh {

namespace {

// The game's own palette, so a stand-in advertisement reads as part of Reef Hunt and yet as
// clearly not the game.
constexpr Color kCardBack{0.01f, 0.05f, 0.11f, 1};
constexpr Color kDeepSea{0.02f, 0.10f, 0.20f, 1};
constexpr Color kSponsorPanel{0.05f, 0.32f, 0.40f, 1};
constexpr Color kShade{0, 0.02f, 0.06f, 0.72f};
constexpr Color kGold{1, 0.86f, 0.35f, 1};
constexpr Color kOrange{0.98f, 0.60f, 0.10f, 1};
constexpr Color kBlue{0.10f, 0.52f, 0.70f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kSoftWhite{0.85f, 0.93f, 1, 1};
constexpr Color kDark{0.01f, 0.05f, 0.10f, 0.88f};
constexpr Color kBanner{0.93f, 0.78f, 0.30f, 1};
constexpr Color kBannerText{0.10f, 0.12f, 0.16f, 1};

// Where an element sits in its parent: anchors are fractions of the parent, position and size are
// canvas pixels. Where the two anchors differ, size is added to the span between them, so fill(70)
// in a parent 1280 wide gives 1280 - 140 = 1140.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
    static Place at(float x, float y, float w, float h) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}}; }
    static Place pinned(float ax, float ay, float x, float y, float w, float h) {
        return {{ax, ay}, {ax, ay}, {x, y}, {w, h}};
    }
    static Place fill(float margin = 0) { return {{0, 0}, {1, 1}, {}, {-2 * margin, -2 * margin}}; }
    // Across the parent's width, less a margin each side, at a height above its middle: texts that
    // shrink to fit a narrow window rather than spill out of their panel.
    static Place row(float y, float height, float margin) { return {{0, 0.5f}, {1, 0.5f}, {0, y}, {-2 * margin, height}}; }
};

GameObject& element(Engine& engine, const char* name, GameObject& parent, Place p) {
    GameObject& o = engine.createObject(name, &parent);
    auto& rect = o.addComponent<RectTransform>();
    rect.anchorMin = p.anchorMin;
    rect.anchorMax = p.anchorMax;
    rect.anchoredPosition = p.position;
    rect.sizeDelta = p.size;
    return o;
}

Image& box(Engine& engine, const char* name, GameObject& parent, Place p, Color colour, const char* sprite,
           bool takesPointers) {
    auto& image = element(engine, name, parent, p).addComponent<Image>();
    image.color = colour;
    image.sprite = sprite;
    image.raycastTarget = takesPointers;
    return image;
}

Text& label(Engine& engine, const char* name, GameObject& parent, Place p, std::string text, int size,
            Color colour, bool bold = true) {
    auto& t = element(engine, name, parent, p).addComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = colour;
    t.bold = bold;
    t.outlineWidth = size >= 48 ? 4 : 2.5f;
    return t;
}

Button& button(Engine& engine, const char* name, GameObject& parent, Place p, const char* caption,
               const char* sprite, Color face, std::function<void()> onClick) {
    GameObject& o = box(engine, name, parent, p, face, sprite, true).gameObject();
    // An empty caption makes no label, which leaves the close button with its icon alone.
    if (*caption) label(engine, (std::string(name) + "Label").c_str(), o, Place::fill(), caption, 40, kWhite);
    auto& b = o.addComponent<Button>();
    b.addListener(std::move(onClick));
    return b;
}

// Writes only when the text differs, so refresh() can call it every frame without touching a text
// that has not changed. A handle whose text is gone is ignored.
void setText(const Handle<Text>& h, std::string_view value) {
    if (Text* t = h.get(); t && t->text != value) t->text.assign(value);
}

// Compares with the object's own active flag and calls setActive only on a change, so an element
// already in the wanted state is left alone every frame.
void show(const Handle<GameObject>& h, bool on) {
    if (GameObject* o = h.get(); o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

// Searches the persistent roots for cards that are not destroyed and swaps their feed, so a
// repeated call adds neither a second canvas nor a second input hook. Otherwise the Canvas must be
// added before build() runs, because build() looks it up on this object and keeps a handle to it.
AdCards& AdCards::install(Engine& engine, std::shared_ptr<AdCardFeed> feed) {
    for (const auto& root : engine.persistentScene().roots())
        if (auto* cards = root->getComponent<AdCards>(); cards && !root->isDestroyed()) {
            cards->feed_ = std::move(feed);
            return *cards;
        }
    GameObject& o = engine.createObject("AdCards");
    engine.dontDestroyOnLoad(o);
    auto& canvas = o.addComponent<Canvas>();
    canvas.sortOrder = kSortOrder;
    AdCards& cards = o.addComponent<AdCards>();
    cards.feed_ = std::move(feed);
    cards.build();
    // The back key is answered in the input phase, before any component asks whether it went
    // down: while a card or the dialog is up the game never sees it.
    Handle<AdCards> handle(&cards);
    // The hook captures a handle rather than a reference: if the cards are destroyed, it finds
    // nothing and does nothing.
    engine.addInputHook([handle] {
        if (AdCards* c = handle.get()) c->backKey();
    });
    return cards;
}

// Creates every element once and leaves the top-level ones inactive for refresh() to show.
// Creation order is stacking order, from banners through the exit dialog and the advertisement
// card to the toast, so moving a block changes what covers what.
void AdCards::build() {
    Engine& e = engine();
    GameObject& root = gameObject();

    // Banners first: they sit under everything else the SDKs show. They take no pointers, so a
    // banner beside a dialog never swallows a tap meant for the dialog.
    static constexpr const char* kBannerNames[] = {"AdBanner0", "AdBanner1", "AdBanner2", "AdBanner3"};
    static constexpr const char* kBannerLabels[] = {"AdBanner0Label", "AdBanner1Label", "AdBanner2Label",
                                                    "AdBanner3Label"};
    for (size_t i = 0; i < AdCardView::kMaxBanners; ++i) {
        Image& b = box(e, kBannerNames[i], root, Place::pinned(0, 1, 0, 0, 0, 0), kBanner, "", false);
        RectTransform* rect = b.getComponent<RectTransform>();
        // With both anchor and pivot at the top-left corner, anchoredPosition is the offset of the
        // banner's own top-left corner, which is what placeBanners() writes.
        rect->pivot = {0, 1};
        bannerRects_[i] = Handle<RectTransform>(rect);
        Text& t = label(e, kBannerLabels[i], b.gameObject(), Place::fill(4), "AD  Reef Hunt sponsor", 22,
                        kBannerText);
        t.outlineWidth = 0;
        bannerTexts_[i] = Handle<Text>(&t);
        b.gameObject().setActive(false);
    }

    // The exit dialog: the dimmer carries the dialog's panel.
    // Its panel stands the screen's whole height: the title or a row of buttons of the screen
    // that asked must not peek out around it.
    GameObject& dialog = box(e, "AdExitDialog", root, Place::fill(), kShade, "dialog_shade_tall", true).gameObject();
    exitDialog_ = Handle<GameObject>(&dialog);
    label(e, "AdExitTitle", dialog, Place::at(0, 170, 760, 90), "LEAVE THE REEF?", 54, kGold);
    label(e, "AdExitMessage", dialog, Place::at(0, 75, 760, 80), "Do you really want to quit Reef Hunt?", 34,
          kWhite, false);
    // The button listeners share this handle and look up feed_ at the moment of the click, so
    // buttons built once still reach a feed that install() put in later.
    const Handle<AdCards> self(this);
    button(e, "AdExitNoButton", dialog, Place::at(-190, -75, 320, 112), "NO", "button", kBlue, [self] {
        if (AdCards* c = self.get(); c && c->feed_) c->feed_->answerExitDialog(false);
    });
    button(e, "AdExitYesButton", dialog, Place::at(190, -75, 320, 112), "YES", "button", kOrange, [self] {
        if (AdCards* c = self.get(); c && c->feed_) c->feed_->answerExitDialog(true);
    });
    dialog.setActive(false);

    // The advertisement card covers everything, the exit dialog too: on a phone the
    // advertisement's own screen comes up over the dialog that asked for it.
    GameObject& card = box(e, "AdCard", root, Place::fill(), kCardBack, "", true).gameObject();
    card_ = Handle<GameObject>(&card);
    box(e, "AdCardBackdrop", card, Place::fill(), kDeepSea, "menu_background", false);
    GameObject& panel = box(e, "AdCardPanel", card, Place::fill(70), kSponsorPanel, "panel", false).gameObject();
    label(e, "AdCardBadge", panel, Place::pinned(0, 1, 300, -52, 520, 52), "STAND-IN ADVERTISEMENT", 28, kGold)
        .alignH = TextAlign::Start;
    title_ = Handle<Text>(&label(e, "AdCardTitle", panel, Place::row(95, 140, 60), "", 88, kWhite));
    body_ = Handle<Text>(&label(e, "AdCardMessage", panel, Place::row(-15, 110, 60), "", 34, kSoftWhite, false));
    GameObject& bar = box(e, "AdCardProgress", panel, Place::row(-135, 40, 110), kDark, "bar_track", false).gameObject();
    progress_ = Handle<GameObject>(&bar);
    progressFill_ = Handle<Image>(&box(e, "AdCardProgressFill", bar, Place::fill(4), kOrange, "bar_fill", false));
    progressText_ = Handle<Text>(&label(e, "AdCardProgressText", panel, Place::row(-195, 56, 60), "", 32, kWhite));
    GameObject& count = box(e, "AdCardCountdown", panel, Place::pinned(1, 1, -85, -85, 112, 112), kDark, "pill", false)
                            .gameObject();
    countdown_ = Handle<GameObject>(&count);
    countdownText_ = Handle<Text>(&label(e, "AdCardCountdownText", count, Place::fill(), "", 56, kWhite));
    // Has the same corner and size as the countdown; refresh() shows one or the other depending on
    // closable.
    closeButton_ = Handle<GameObject>(&button(e, "AdCloseButton", panel, Place::pinned(1, 1, -85, -85, 112, 112), "",
                                              "icon_close", kOrange, [self] {
                                                  if (AdCards* c = self.get(); c && c->feed_) c->feed_->closeCard();
                                              })
                                           .gameObject());
    card.setActive(false);

    // Toasts come over everything and take no pointers, as a phone's do.
    Image& pill = box(e, "AdToast", root, Place::pinned(0.5f, 0, 0, 150, 600, 80), kDark, "pill", false);
    toast_ = Handle<GameObject>(&pill.gameObject());
    toastRect_ = Handle<RectTransform>(pill.getComponent<RectTransform>());
    toastText_ = Handle<Text>(&label(e, "AdToastText", pill.gameObject(), Place::fill(), "", 30, kWhite));
    pill.gameObject().setActive(false);

    canvas_ = Handle<Canvas>(getComponent<Canvas>());
    // Set last, since update() and backKey() do nothing until the elements exist.
    built_ = true;
}

void AdCards::update() {
    if (!built_) return;
    // Starts from defaults because a feed need not clear what is no longer up. Without the reset,
    // a closed card or an old toast pointer would stay in the view and banners would pile up.
    view_ = AdCardView{};
    if (feed_) feed_->read(view_);
    refresh();
}

void AdCards::refresh() {
    using Card = AdCardView::Card;
    const bool cardUp = view_.card != Card::None;
    show(card_, cardUp);
    if (cardUp) {
        const bool rewarded = view_.card == Card::RewardedVideo;
        setText(title_, rewarded ? "REWARDED VIDEO" : "SPONSORED BREAK");
        if (rewarded)
            setText(body_, view_.watched ? "Thanks for watching to the end!"
                                         : "Watch to the end to earn your reward. Closing early earns nothing.");
        else
            setText(body_, "A sponsor's advertisement would play here.");
        // The countdown shows until the card may be closed, then the close button takes its place.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0, view_.secondsLeft)));
        const bool counting = !view_.closable;
        show(countdown_, counting);
        show(closeButton_, view_.closable);
        // The seconds are rounded up and never negative, so 1.2 s left shows 2 and 0.2 s still
        // shows 1. The digits are formatted again only when that whole number changes.
        if (counting && seconds != shownSeconds_) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%d", seconds);
            setText(countdownText_, digits);
            shownSeconds_ = seconds;
        }
        show(progress_, rewarded);
        if (Image* fill = progressFill_.get()) fill->fillAmount = std::clamp(view_.progress, 0.0f, 1.0f);
        char line[64];
        if (rewarded && view_.watched) {
            setText(progressText_, "Reward earned! You can close the video now");
        } else if (rewarded) {
            // 75 seconds reads 1:15 and 9 seconds reads 0:09.
            std::snprintf(line, sizeof line, "%d:%02d left", seconds / 60, seconds % 60);
            setText(progressText_, line);
        } else if (counting) {
            std::snprintf(line, sizeof line, "You can close this in %d s", seconds);
            setText(progressText_, line);
        } else {
            setText(progressText_, "Close the card to get back to the game");
        }
    } else {
        // No real count is -1, so the next card writes its digits even if it starts on the number
        // the last one showed.
        shownSeconds_ = -1;
    }
    show(exitDialog_, view_.exitDialog);

    const bool toastUp = view_.toast && !view_.toast->empty();
    show(toast_, toastUp);
    Canvas* canvas = canvas_.get();
    // Compares the text itself with a kept copy, because the view holds only a pointer. Measuring
    // and resizing the pill happen only when the words change; the same toast coming back reuses
    // its layout.
    if (toastUp && shownToast_ != *view_.toast) {
        shownToast_ = *view_.toast;
        setText(toastText_, shownToast_);
        // The pill hugs its text; a text too long for the screen is shrunk by the text itself.
        const float width = interfaceFont().measure(shownToast_, 30, true) + 80;
        const float widest = (canvas ? canvas->rect().width : 1280) - 80;
        // On a canvas 1280 wide the limits are 200 and 1200: a text measuring 500 gets a pill of
        // 580, one measuring 60 is raised from 140 to 200. The inner max keeps the upper limit
        // from falling below the lower one, which std::clamp requires.
        if (RectTransform* rect = toastRect_.get()) rect->sizeDelta.x = std::clamp(width, 200.0f, std::max(widest, 200.0f));
    }

    // Banner pixels are divided by this scale, so a missing canvas or a scale that is not positive
    // falls back to 1.
    placeBanners(canvas && canvas->scale() > 0 ? canvas->scale() : 1);
}

void AdCards::placeBanners(float scale) {
    for (size_t i = 0; i < AdCardView::kMaxBanners; ++i) {
        RectTransform* rect = bannerRects_[i].get();
        if (!rect) continue;
        // Slots past bannerCount are switched off here, which hides a banner that has left the
        // feed since the last frame.
        const bool on = i < view_.bannerCount && view_.banners[i].shown;
        show(Handle<GameObject>(&rect->gameObject()), on);
        if (!on) continue;
        // Screen pixels from the top-left to canvas pixels from the canvas's top-left corner.
        const Rect& px = view_.banners[i].pixels;
        // The vertical offset is negated because banner pixels count down from the top while
        // canvas positions count up. At scale 1.5, a 480 by 75 banner at (300, 150) goes to (200,
        // -100) with size 320 by 50.
        rect->anchoredPosition = {px.x / scale, -px.y / scale};
        rect->sizeDelta = {px.width / scale, px.height / scale};
        setText(bannerTexts_[i], view_.banners[i].large ? "AD\nReef Hunt sponsor\nStand-in large banner"
                                                        : "AD  Reef Hunt sponsor");
    }
}

// Answers the back key for whatever is on top, the card before the dialog. One press deals with
// only one of them, so a dialog under a card needs a press of its own.
void AdCards::backKey() {
    if (!built_ || !feed_) return;
    InputManager& input = engine().input();
    if (!input.backPressed()) return;
    // Reads the feed afresh because view_ dates from the last update(), and the card or dialog may
    // have changed since.
    AdCardView now;
    feed_->read(now);
    if (now.card != AdCardView::Card::None) {
        // Consumed before closable is checked, so a card still counting down swallows the key
        // rather than letting it through to the game.
        input.consumeKeyDown(Key::Escape);
        if (now.closable) feed_->closeCard();
    } else if (now.exitDialog) {
        input.consumeKeyDown(Key::Escape);
        // Back on the dialog counts as NO, so it cannot quit the game.
        feed_->answerExitDialog(false);
    }
}

}  // namespace rh
