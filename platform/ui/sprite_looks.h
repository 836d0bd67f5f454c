#pragma once
// What the game's sprite names look like on screen. There is no art: every sprite is drawn from
// rounded quads, procedural icons and a few labels, in the image's colour. Known names:
//   button                      raised rounded face with a rim, a gloss and a drop shadow
//   icon_<name>, arrow_<dir>    round button face with a white icon
//   hud_<name>                  round glass HUD button, icon above a caption
//   panel, dialog_frame, level_frame   rounded panel with a light rim and a shadow
//   menu_background, loading_background   the deep-water backdrop with light from above
//   lock, check                 lock overlay; round check mark
//   pill                        rounded backing of a HUD readout
//   bar_track, bar_fill, heart_icon   a gauge (the health bar) and its icon
//   dialog_shade                dimmer over the whole screen with an opaque dialog panel centred
//                               in the image's rect
//   dialog_shade_aside          the same with a narrower panel kAsideDialogShift left of centre
//   dialog_shade_tall           the same with a panel of the dimmer's whole height but a
//                               margin, hiding whatever a screen has in its middle column
//   slider_track, slider_fill   a slider's groove and its filled part
//   joystick (its ring), joystick_knob, crosshair, hit_marker (a cross), fish_icon, star
// Then the looks the game registered (sprite_look_registry.h). Anything else draws as a rounded
// rectangle in the image's colour; an empty name as a flat one.
#include <string_view>

#include "platform/render/render_snapshot.h"

namespace rh {
class SpriteLookRegistry;
}

namespace rh::ui_look {

inline constexpr float kInvisible = 0.002f;          // alpha below which nothing is emitted
inline constexpr Color kOutline{0.01f, 0.06f, 0.12f, 0.9f};
// Canvas pixels the aside dialog panel sits left of the screen's centre.
inline constexpr float kAsideDialogShift = 230;
// Canvas pixels the tall dialog panel leaves above and below it.
inline constexpr float kTallDialogMargin = 20;

inline Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Where a look's items go: the snapshot, screen pixels per canvas pixel, the element's pick id.
struct Context {
    RenderSnapshot& out;
    float s = 1;
    PickId pick = 0;
    Rect screen{};  // the whole canvas in screen pixels; empty where no canvas is drawn
    const SpriteLookRegistry* looks = nullptr;  // the game's looks, if it registered any

    UiDraw& quad(Rect r, Color c, float radius, PickId id);
    UiDraw& quad(Rect r, Color c, float radius) { return quad(r, c, radius, pick); }
    void icon(Rect r, UiIcon icon, Color c, bool shadow);
    void label(Rect r, std::string_view text, float fontSize, Color c);
};

UiIcon iconNamed(std::string_view name);

// The largest square of `fraction` of the rect's shorter side, centred in it; the rect shrunk by
// `by` on every side (never below nothing).
Rect centredSquare(Rect r, float fraction);
Rect inset(Rect r, float by);  // "settings", "close", "fire" … ; None when unknown

// `sliderValue` is the enclosing slider's normalized value (-1 outside sliders).
void drawSprite(Context& ctx, std::string_view sprite, Rect r, Color c, float fill,
                float sliderValue);
// The round handle of a slider drawn in `r` at `value`: centred where that value lies along the
// rect, the same place a finger takes it (sliderHandleRect).
void drawSliderHandle(Context& ctx, Rect r, Color c, float value);
// The groove a slider's track and fill sit in: the middle of its rect, end to end, so the
// handle's centre and the fill's end are where the value lies.
Rect sliderGroove(Rect r);

}  // namespace rh::ui_look
