/*
 * Turns a sprite name, a rectangle and a colour into quads and icons appended to the snapshot.
 * drawSprite is the entry point: it tries the built-in names in order, then the registered looks,
 * then a plain rounded rectangle. The helpers append from back to front, shadow before face and
 * face before gloss or icon, so the order of the calls matters. Fixed sizes are multiplied by
 * ctx.s to get screen pixels, and y grows upward, so a shadow's drop is subtracted.
 */
#include "platform/ui/sprite_looks.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/slider.h"
#include "platform/ui/sprite_look_registry.h"

namespace rh::ui_look {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow{0, 0.02f, 0.05f, 0.38f};
constexpr Color kSurfaceGlow{0.30f, 0.78f, 0.86f, 1};
constexpr Color kGold{1, 0.80f, 0.30f, 1};
constexpr Color kDialogPanel{0.04f, 0.20f, 0.34f, 1};

struct NamedIcon {
    std::string_view name;
    UiIcon icon;
};
// One table serves the icon_, arrow_ and hud_ sprites, looked up by what follows the prefix;
// several names may share an icon, so "arrow_left" and "icon_back" show the same one.
constexpr NamedIcon kIcons[] = {
    {"settings", UiIcon::Gear},     {"gear", UiIcon::Gear},
    {"close", UiIcon::Close},       {"pause", UiIcon::Pause},
    {"play", UiIcon::Play},         {"left", UiIcon::ArrowLeft},
    {"back", UiIcon::ArrowLeft},    {"right", UiIcon::ArrowRight},
    {"up", UiIcon::ArrowUp},        {"down", UiIcon::ArrowDown},
    {"lock", UiIcon::Lock},         {"sound", UiIcon::Speaker},
    {"mute", UiIcon::SpeakerMuted}, {"fire", UiIcon::Fire},
    {"zoom", UiIcon::Zoom},         {"aim", UiIcon::Zoom},
    {"reload", UiIcon::Reload},     {"rise", UiIcon::Jump},
    {"jump", UiIcon::Jump},         {"sink", UiIcon::Crouch},
    {"crouch", UiIcon::Crouch},     {"weapon", UiIcon::WeaponChange},
    {"swap", UiIcon::WeaponChange}, {"home", UiIcon::Home},
    {"restart", UiIcon::Restart},   {"next", UiIcon::Next},
    {"check", UiIcon::Check},       {"star", UiIcon::Star},
    {"objective", UiIcon::Fish},    {"fish", UiIcon::Fish},
    {"heart", UiIcon::Heart},       {"clock", UiIcon::Clock},
};

// Scales a base colour's own alpha by the image's: the 0.38 shadow under a half-transparent image
// becomes 0.19.
float alphaOf(Color base, float a) { return base.a * a; }

void raisedFace(Context& ctx, Rect r, Color c, float radius, float fill) {
    const float drop = std::max(r.height * 0.06f, 2 * ctx.s);
    // Shadow and gloss carry pick id 0 instead of the element's, so the strip of shadow below the
    // face does not count as part of the element.
    ctx.quad({r.x, r.y - drop, r.width, r.height}, kShadow.withAlpha(alphaOf(kShadow, c.a)), radius, 0);
    UiDraw& face = ctx.quad(r, c, radius);
    face.fill = fill;
    face.border = shade(c, 0.62f);
    face.borderWidth = std::max(1.0f, 3 * ctx.s);
    // Copied out because appending the gloss below may move the item that face refers to.
    const float b = face.borderWidth;
    // The gloss follows the face's upper half; on a round face it is a narrower pill that the
    // circle's curve contains.
    const bool round = radius >= std::min(r.width, r.height) * 0.49f;
    // On a circle 100 across, the pill's end caps have radius 15 and centres about 26 from the
    // middle, so it reaches about 41 of the 50 available.
    const Rect gloss = round ? Rect{r.x + r.width * 0.22f, r.y + r.height * 0.58f, r.width * 0.56f,
                                    r.height * 0.3f}
                             : Rect{r.x + b, r.y + r.height * 0.52f, r.width - 2 * b,
                                    r.height * 0.48f - b};
    // The face's radius less the border keeps the gloss parallel to the inside of the rim; half
    // its height is the most a corner can use.
    const float glossRadius = round ? gloss.height * 0.5f
                                    : std::min(std::max(radius - b, 0.0f), gloss.height * 0.5f);
    ctx.quad(gloss, kWhite.withAlpha(0.16f * c.a), glossRadius, 0);
}

void roundButton(Context& ctx, Rect r, Color c, UiIcon icon) {
    // The largest centred square, so a rect that is not square still gets a circle. An unknown
    // icon name leaves the face blank.
    const Rect d = centredSquare(r, 1);
    raisedFace(ctx, d, c, d.width * 0.5f, 1);
    ctx.icon(centredSquare(d, 0.56f), icon, kWhite.withAlpha(c.a), false);
}

void hudButton(Context& ctx, Rect r, Color c, UiIcon icon) {
    const Rect d = centredSquare(r, 1);
    UiDraw& face = ctx.quad(d, c, d.width * 0.5f);
    // The rim and icon fade more slowly than the glass: at image alpha 0.5 the face is 0.5, the
    // rim 0.75 * 0.8 = 0.6 and the icon 0.9.
    face.border = kWhite.withAlpha(0.75f * std::min(1.0f, c.a * 1.6f));
    face.borderWidth = std::max(1.5f, 3 * ctx.s);
    // The icon sits above the caption the button's text draws along the bottom.
    Rect i = centredSquare(d, 0.46f);
    i.y += d.height * 0.08f;
    ctx.icon(i, icon, kWhite.withAlpha(std::min(1.0f, c.a * 1.8f)), true);
}

void panel(Context& ctx, Rect r, Color c) {
    // The cap keeps small panels from turning into pills: at scale 1, a 400 by 80 panel gets 20
    // rather than 28.
    const float radius = std::min(28 * ctx.s, std::min(r.width, r.height) * 0.25f);
    const float drop = 8 * ctx.s;
    ctx.quad({r.x, r.y - drop, r.width, r.height}, kShadow.withAlpha(alphaOf(kShadow, c.a)), radius, 0);
    UiDraw& face = ctx.quad(r, c, radius);
    // mix also moves alpha toward white's 1, so the image's own alpha is put back.
    face.border = mix(c, kWhite, 0.35f).withAlpha(c.a);
    face.borderWidth = std::max(1.0f, 3 * ctx.s);
    // A faint sheen along the top, held 6 canvas pixels in from the sides and the top edge; its
    // radius shrinks by the same 6 to follow the panel's corner.
    ctx.quad({r.x + 6 * ctx.s, r.yMax() - r.height * 0.16f, r.width - 12 * ctx.s,
              r.height * 0.16f - 6 * ctx.s},
             kWhite.withAlpha(0.05f * c.a), std::max(radius - 6 * ctx.s, 0.0f), 0);
}

// The water seen from below: brighter toward the surface, a sandy glow at the bottom, and a few
// bubbles at fixed spots of the rect so the picture never jumps.
void backdrop(Context& ctx, Rect r, Color c) {
    ctx.quad(r, c, 0);
    // Many faint bands read as a gradient without a gradient primitive.
    constexpr int kBands = 16;
    for (int i = 0; i < kBands; ++i) {
        // Each band runs from its start to the top edge, so they pile up: band 0 starts at 0.25 of
        // the height, band 8 at 0.625, and only the topmost part lies under all 16.
        const float from = 0.25f + 0.75f * static_cast<float>(i) / kBands;
        ctx.quad({r.x, r.y + r.height * from, r.width, r.height * (1 - from)},
                 kSurfaceGlow.withAlpha(0.022f * c.a), 0, 0);
    }
    // The deep fades out toward the bottom edge.
    for (int i = 0; i < 4; ++i)
        ctx.quad({r.x, r.y, r.width, r.height * (0.04f + 0.04f * i)}, kShadow.withAlpha(0.06f * c.a), 0, 0);
    // Centre as fractions of the rect, and diameter as a fraction of twice its shorter side.
    struct Bubble {
        float x, y, d;
    };
    constexpr Bubble kBubbles[] = {{0.08f, 0.22f, 0.022f}, {0.11f, 0.34f, 0.012f},
                                   {0.15f, 0.58f, 0.016f}, {0.86f, 0.30f, 0.026f},
                                   {0.90f, 0.46f, 0.014f}, {0.83f, 0.66f, 0.010f},
                                   {0.64f, 0.84f, 0.012f}, {0.30f, 0.80f, 0.010f}};
    // Taken from the shorter side so bubbles stay round in any shape: 1280 by 720 gives 1440, and
    // a d of 0.022 about 32 pixels.
    const float unit = std::min(r.width, r.height) * 2;
    for (const Bubble& b : kBubbles) {
        const float d = b.d * unit;
        UiDraw& q = ctx.quad({r.x + r.width * b.x - d * 0.5f, r.y + r.height * b.y - d * 0.5f, d, d},
                             kWhite.withAlpha(0.06f * c.a), d * 0.5f, 0);
        q.border = kWhite.withAlpha(0.22f * c.a);
        q.borderWidth = std::max(1.0f, 1.5f * ctx.s);
    }
}

}  // namespace

Rect centredSquare(Rect r, float fraction) {
    const float d = std::min(r.width, r.height) * fraction;
    const Vec2 c = r.center();
    return {c.x - d * 0.5f, c.y - d * 0.5f, d, d};
}

Rect inset(Rect r, float by) {
    return {r.x + by, r.y + by, std::max(r.width - 2 * by, 0.0f), std::max(r.height - 2 * by, 0.0f)};
}

// The returned reference is for setting the remaining fields at once; finish with it before
// appending another item, which may move this one.
UiDraw& Context::quad(Rect r, Color c, float radius, PickId id) {
    UiDraw& d = out.ui.emplace_back();
    d.kind = UiDraw::Kind::Quad;
    d.rect = r;
    d.color = c;
    d.cornerRadius = radius;
    d.pick = id;
    return d;
}

void Context::icon(Rect r, UiIcon which, Color c, bool shadow) {
    if (which == UiIcon::None) return;
    if (shadow) {
        const float o = std::max(1.0f, 2 * s);
        // The same icon in the shadow colour, moved right and down and appended first so the real
        // icon covers it. It has pick id 0.
        quad({r.x + o, r.y - o, r.width, r.height}, kShadow.withAlpha(0.8f * c.a), 0, 0).icon = which;
    }
    quad(r, c, 0).icon = which;
}

void Context::label(Rect r, std::string_view text, float fontSize, Color c) {
    UiDraw& d = out.ui.emplace_back();
    d.kind = UiDraw::Kind::Text;
    d.rect = r;
    d.color = c;
    d.pick = pick;
    // The text goes into a pool shared by the snapshot's items and is found by offset, so the
    // offset must be read before the append.
    d.textOffset = static_cast<uint32_t>(out.textPool.size());
    d.textLength = static_cast<uint32_t>(text.size());
    out.textPool.append(text);
    d.fontSize = fontSize;
    d.alignH = TextAlign::Start;
    d.wrap = false;
    d.bold = true;
    d.outline = kOutline.withAlpha(kOutline.a * c.a);
    // A font size of 20 gives 1.6; below 12.5 the floor of 1 applies.
    d.outlineWidth = std::max(1.0f, fontSize * 0.08f);
}

UiIcon iconNamed(std::string_view name) {
    for (const NamedIcon& n : kIcons)
        if (n.name == name) return n.icon;
    return UiIcon::None;
}

Rect sliderGroove(Rect r) {
    // A rect 40 high gets a groove of 12; one 10 high gets the floor of 4 instead of 3.
    const float h = std::max(r.height * 0.3f, 4.0f);
    return {r.x, r.center().y - h * 0.5f, r.width, h};
}

void drawSliderHandle(Context& ctx, Rect r, Color c, float value) {
    // A negative value means the image is not inside a slider, so there is no handle to draw.
    if (value < 0 || c.a <= kInvisible) return;
    const Rect knob = sliderHandleRect(r, value);
    const float d = knob.width;
    ctx.quad({knob.x, knob.y - 3 * ctx.s, d, d}, kShadow.withAlpha(alphaOf(kShadow, c.a)), d * 0.5f, 0);
    UiDraw& q = ctx.quad(knob, c, d * 0.5f);
    q.border = Color{0.55f, 0.62f, 0.70f, c.a};
    q.borderWidth = std::max(1.0f, 3 * ctx.s);
}

void drawSprite(Context& ctx, std::string_view sprite, Rect r, Color c, float fill,
                float sliderValue) {
    // Written as !(x > 0) so that a NaN size is turned away along with zero and negative ones.
    if (c.a <= kInvisible || !(r.width > 0) || !(r.height > 0)) return;
    const float s = ctx.s;
    if (sprite.empty()) {
        ctx.quad(r, c, 0).fill = fill;
        return;
    }
    if (sprite == "button") return raisedFace(ctx, r, c, std::min(r.width, r.height) * 0.3f, fill);
    // These prefixes are claimed before the registry is asked, so a look registered under a name
    // starting with icon_, arrow_ or hud_ is never reached. The substr counts are the prefix
    // lengths.
    if (sprite.starts_with("icon_")) return roundButton(ctx, r, c, iconNamed(sprite.substr(5)));
    if (sprite.starts_with("arrow_")) return roundButton(ctx, r, c, iconNamed(sprite.substr(6)));
    if (sprite.starts_with("hud_")) return hudButton(ctx, r, c, iconNamed(sprite.substr(4)));
    if (sprite == "panel" || sprite == "dialog_frame" || sprite == "level_frame")
        return panel(ctx, r, c);
    if (sprite == "menu_background" || sprite == "loading_background") return backdrop(ctx, r, c);
    if (sprite == "pill") {
        UiDraw& q = ctx.quad(r, c, std::min(r.width, r.height) * 0.5f);
        q.border = kWhite.withAlpha(0.18f * std::min(1.0f, c.a * 1.6f));
        q.borderWidth = std::max(1.0f, 2 * s);
        return;
    }
    if (sprite.starts_with("dialog_shade")) {
        // A dimmer over the whole screen with the dialog's panel built in, so a dialog's buttons
        // and title need no panel object of their own. The panel sits in the image's rect: a
        // dialog laid out below a strip of readouts dims them but keeps its panel clear of them. The aside panel is narrower and sits left of centre,
        // leaving the right third of the screen to the large banner shown with it; the tall one
        // stands from the dimmer's top to its bottom, so nothing of the screen behind it peeks
        // out above or below. The panel is opaque once the dimmer is half up: text behind a
        // dialog must never read through it.
        ctx.quad(ctx.screen.width > 0 ? ctx.screen : r, c, 0);
        const bool aside = sprite == "dialog_shade_aside", tall = sprite == "dialog_shade_tall";
        const Vec2 m{r.center().x - (aside ? kAsideDialogShift * s : 0), r.center().y};
        // A rect 600 wide at scale 1 gives 592, leaving 4 pixels on each side.
        const float w = std::min((aside ? 620.0f : 820.0f) * s, r.width - 8 * s);
        const float h = tall ? r.height - 2 * kTallDialogMargin * s : std::min(440 * s, r.height - 8 * s);
        // Raises the panel by up to 40, but no further than the free space above it: a rect 500
        // high holds a panel of 440 and lifts it 30, just to the top edge.
        const float lift = tall ? 0 : std::min(40 * s, std::max(0.0f, (r.height - h) * 0.5f));
        // Dimmer alpha 0.3 gives a panel of 0.6; from 0.5 upward it is fully opaque.
        const Color face = kDialogPanel.withAlpha(std::min(1.0f, c.a * 2));
        return panel(ctx, {m.x - w * 0.5f, m.y - h * 0.5f + lift, w, std::max(h, 0.0f)}, face);
    }
    if (sprite == "lock") {
        ctx.quad(r, c, std::min(28 * s, std::min(r.width, r.height) * 0.25f));
        // The padlock stays stronger than its overlay: at alpha 0.6 it is drawn at 0.84.
        return ctx.icon(centredSquare(r, 0.34f), UiIcon::Lock, kGold.withAlpha(std::min(1.0f, c.a * 1.4f)), true);
    }
    if (sprite == "check") {
        const Rect d = centredSquare(r, 1);
        UiDraw& q = ctx.quad(d, c, d.width * 0.5f);
        q.border = kWhite.withAlpha(c.a);
        q.borderWidth = std::max(1.0f, 3 * s);
        return ctx.icon(centredSquare(d, 0.6f), UiIcon::Check, kWhite.withAlpha(c.a), false);
    }
    if (sprite == "slider_track") {
        // Track and fill both take their shape from sliderGroove, so the fill lies exactly over
        // the track.
        const Rect g = sliderGroove(r);
        UiDraw& q = ctx.quad(g, c, g.height * 0.5f);
        q.border = kWhite.withAlpha(0.25f * c.a);
        q.borderWidth = std::max(1.0f, 2 * s);
        return;
    }
    if (sprite == "slider_fill") {
        const Rect g = sliderGroove(r);
        // Inside a slider its value decides how much is filled, and the image's own fill counts
        // only outside one.
        ctx.quad(g, c, g.height * 0.5f).fill = sliderValue >= 0 ? std::clamp(sliderValue, 0.0f, 1.0f) : fill;
        return;
    }
    if (sprite == "joystick") {
        const Rect d = centredSquare(r, 1);
        UiDraw& base = ctx.quad(d, c, d.width * 0.5f);
        // The rim and the arrows have fixed alphas, so they stay visible on a very faint ring.
        base.border = kWhite.withAlpha(0.55f);
        base.borderWidth = std::max(1.5f, 3 * s);
        // Four faint arrows say which way it pushes; the knob is an element of its own.
        const float a = d.width * 0.14f, off = d.width * 0.36f;
        const Vec2 m = d.center();
        const Color arrow = kWhite.withAlpha(0.35f);
        ctx.icon({m.x - a * 0.5f, m.y + off - a * 0.5f, a, a}, UiIcon::ArrowUp, arrow, false);
        ctx.icon({m.x - a * 0.5f, m.y - off - a * 0.5f, a, a}, UiIcon::ArrowDown, arrow, false);
        ctx.icon({m.x - off - a * 0.5f, m.y - a * 0.5f, a, a}, UiIcon::ArrowLeft, arrow, false);
        ctx.icon({m.x + off - a * 0.5f, m.y - a * 0.5f, a, a}, UiIcon::ArrowRight, arrow, false);
        return;
    }
    if (sprite == "joystick_knob") {
        const Rect d = centredSquare(r, 1);
        ctx.quad({d.x, d.y - 3 * s, d.width, d.height}, kShadow.withAlpha(alphaOf(kShadow, c.a)), d.width * 0.5f, 0);
        UiDraw& knob = ctx.quad(d, c, d.width * 0.5f);
        knob.border = kWhite.withAlpha(0.85f * c.a);
        knob.borderWidth = std::max(1.0f, 3 * s);
        return;
    }
    if (sprite == "bar_track" || sprite == "bar_fill") {
        UiDraw& q = ctx.quad(r, c, std::min(r.width, r.height) * 0.5f);
        q.fill = fill;
        // Only the track gets a rim; the fill is the same pill cut by the fill fraction.
        if (sprite == "bar_track") {
            q.border = kWhite.withAlpha(0.18f * std::min(1.0f, c.a * 1.6f));
            q.borderWidth = std::max(1.0f, 2 * s);
        }
        return;
    }
    // Here the image's colour tints the icon itself, whereas icon_ sprites use it for the face
    // under a white icon.
    if (sprite == "heart_icon") return ctx.icon(centredSquare(r, 1), UiIcon::Heart, c, true);
    if (sprite == "crosshair") return ctx.icon(r, UiIcon::Crosshair, c, true);
    if (sprite == "hit_marker") return ctx.icon(centredSquare(r, 1), UiIcon::Close, c, true);
    if (sprite == "fish_icon") return ctx.icon(r, UiIcon::Fish, c, true);
    if (sprite == "star") return ctx.icon(centredSquare(r, 1), UiIcon::Star, c, true);
    // A look that returns false must have drawn nothing, or the fallback below would be laid over
    // it.
    if (ctx.looks && ctx.looks->draw(ctx, sprite, r, c)) return;
    // The radius stops at half the shorter side: a rect 200 by 16 gets 8, not 12, at scale 1.
    ctx.quad(r, c, std::min(12 * s, std::min(r.width, r.height) * 0.5f)).fill = fill;
}

}  // namespace rh::ui_look
