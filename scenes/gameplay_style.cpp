// The gameplay screen's look, applied by object name once the HUD, controls and dialogs are
// built: sprites, colours, sizes and fonts only, never names, parents, order or what the game's
// components read. Kept apart from the building code so that wiring and looks change
// independently; a name that is not in the scene is skipped.
#include <optional>
#include <string_view>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_looks.h"
#include "platform/ui/text.h"
#include "scenes/gameplay_parts.h"

namespace scenes::gameplay {

namespace {

constexpr rh::Color kGlass{0.02f, 0.10f, 0.18f, 0.50f};
constexpr rh::Color kFire{0.88f, 0.26f, 0.14f, 0.80f};
constexpr rh::Color kHudPill{0.01f, 0.06f, 0.12f, 0.55f};
constexpr rh::Color kShade{0, 0.02f, 0.06f, 0.72f};
constexpr rh::Color kPanel{0.04f, 0.20f, 0.34f, 1};
constexpr rh::Color kPrimary{0.98f, 0.60f, 0.10f, 1};
constexpr rh::Color kSecondary{0.10f, 0.52f, 0.70f, 1};
constexpr rh::Color kTitle{1, 0.86f, 0.35f, 1};
constexpr float kAside = rh::ui_look::kAsideDialogShift;
// The top strip the kill counter and the countdown stand in (their bottom edge is 96 canvas
// pixels below the top). The dialogs are laid out in the screen below it, so that on the
// shortest canvas a phone gives (about 650 high) their panels stay clear of both readouts.
constexpr float kHudBand = 110;
constexpr rh::Vec2 kBelowHudPosition{0, -kHudBand / 2};
constexpr rh::Vec2 kBelowHudSize{0, -kHudBand};

// One object's changes, where a field left out of a row means "leave as built". The rows use
// designated initializers, which must follow the order of the members here, so moving a member
// means reordering the rows too.
struct Style {
    // Must match the name given by the building code exactly; a view is enough because the rows
    // hold string literals.
    std::string_view name;
    std::string_view sprite = {};           // empty keeps the sprite
    std::optional<rh::Color> colour = {};   // the image's colour
    // Optional because zero is a real position: LoadingText is moved to {0, 0}. The anchor itself
    // stays as built, so -56 on an element hung from the top edge means 56 pixels below it.
    std::optional<rh::Vec2> position = {};  // canvas pixels from the anchor
    // Becomes the sizeDelta. On an element stretched over its parent that is added to the parent's
    // size rather than being the size itself, so the rows for full-screen dialogs leave it out.
    std::optional<rh::Vec2> size = {};
    int fontSize = 0;                       // 0 keeps the size
    bool clearCaption = false;              // the icon says it; a glyph caption would only clutter
    bool captionBelow = false;              // a HUD button's caption runs along its bottom
    // Kept apart from `colour` because a button carries an image and a text on the same object.
    std::optional<rh::Color> textColour = {};
    // Without this, a sprite or colour given for an object that has no image is silently ignored.
    bool addImage = false;                  // give a bare element (a text) a backing image
};

// HUD buttons: at least 100 canvas pixels, a thumb on a phone.
const Style kStyles[] = {
    {.name = "fish_Killed", .sprite = "pill", .colour = kHudPill, .position = rh::Vec2{140, -56},
     .size = rh::Vec2{240, 80}, .addImage = true},
    {.name = "KillCounterIcon", .sprite = "fish_icon", .colour = rh::Color{1, 1, 1, 1},
     .position = rh::Vec2{44, 0}, .size = rh::Vec2{58, 58}},
    {.name = "KillCounterText", .position = rh::Vec2{150, 0}, .size = rh::Vec2{150, 70}, .fontSize = 42},
    {.name = "TimerText", .sprite = "pill", .colour = kHudPill, .position = rh::Vec2{0, -56},
     .size = rh::Vec2{210, 80}, .fontSize = 46, .addImage = true},
    {.name = "upper_Middle_Text", .position = rh::Vec2{0, -150}, .fontSize = 40,
     .textColour = kTitle},
    {.name = "HealthBar", .colour = kHudPill},
    {.name = "HealthIcon", .colour = rh::Color{1, 0.35f, 0.35f, 1}},
    {.name = "HealthFill", .colour = rh::Color{0.35f, 0.85f, 0.45f, 1}},
    {.name = "PauseButton", .sprite = "hud_pause", .colour = kGlass, .position = rh::Vec2{-70, -66},
     .size = rh::Vec2{104, 104}, .clearCaption = true},
    {.name = "ObjectiveButton", .sprite = "hud_objective", .colour = kGlass,
     .position = rh::Vec2{-190, -66}, .size = rh::Vec2{104, 104}, .clearCaption = true},
    {.name = "CrosshairGuiObjComponent", .colour = rh::Color{1, 1, 1, 0.9f}, .size = rh::Vec2{60, 60}},
    {.name = "joystickValue", .colour = rh::Color{0.02f, 0.10f, 0.18f, 0.35f}, .size = rh::Vec2{230, 230}},
    {.name = "joystickKnob", .colour = rh::Color{1, 1, 1, 0.55f}, .size = rh::Vec2{104, 104}},
    {.name = "RiseButton", .sprite = "hud_rise", .colour = kGlass, .position = rh::Vec2{470, 235},
     .size = rh::Vec2{116, 116}, .fontSize = 19, .captionBelow = true},
    {.name = "RiseButtonUp", .sprite = "hud_down", .colour = kGlass, .position = rh::Vec2{600, 235},
     .size = rh::Vec2{100, 100}, .fontSize = 19, .captionBelow = true},
    {.name = "SinkButton", .sprite = "hud_sink", .colour = kGlass, .position = rh::Vec2{470, 95},
     .size = rh::Vec2{116, 116}, .fontSize = 19, .captionBelow = true},
    {.name = "FireButton", .sprite = "hud_fire", .colour = kFire, .position = rh::Vec2{-135, 150},
     .size = rh::Vec2{180, 180}, .fontSize = 24, .captionBelow = true},
    {.name = "FireButtonUp", .sprite = "hud_close", .colour = kGlass, .position = rh::Vec2{-440, 95},
     .size = rh::Vec2{100, 100}, .fontSize = 18, .captionBelow = true},
    {.name = "ZoomButton", .sprite = "hud_zoom", .colour = kGlass, .position = rh::Vec2{-315, 95},
     .size = rh::Vec2{116, 116}, .fontSize = 19, .captionBelow = true},
    {.name = "ReloadButton", .sprite = "hud_reload", .colour = kGlass, .position = rh::Vec2{-315, 230},
     .size = rh::Vec2{116, 116}, .fontSize = 19, .captionBelow = true},
    {.name = "ChangeWeaponButton", .sprite = "hud_weapon", .colour = kGlass,
     .position = rh::Vec2{-135, 335}, .size = rh::Vec2{116, 116}, .fontSize = 19, .captionBelow = true},

    // The objective dialog floats over the reef; the others dim the game behind a panel.
    {.name = "objective_dailoug", .colour = rh::Color{0, 0.02f, 0.06f, 0.45f}, .addImage = true},
    {.name = "ObjectivePanel", .colour = kPanel, .position = rh::Vec2{0, 20}, .size = rh::Vec2{820, 410}},
    {.name = "ObjectiveText", .position = rh::Vec2{0, 115}, .size = rh::Vec2{760, 150}, .fontSize = 32},
    {.name = "ObjectiveOkButton", .colour = kPrimary, .position = rh::Vec2{0, -250},
     .size = rh::Vec2{280, 100}, .fontSize = 44},
    {.name = "pause_dailoug", .sprite = "dialog_shade", .colour = kShade,
     .position = kBelowHudPosition, .size = kBelowHudSize},
    {.name = "pause_dailoug_Title", .fontSize = 60, .textColour = kTitle},
    {.name = "ResumeButton", .colour = kPrimary, .position = rh::Vec2{0, 50}, .size = rh::Vec2{320, 104},
     .fontSize = 42},
    {.name = "PauseRestartButton", .colour = kSecondary, .position = rh::Vec2{-150, -85},
     .size = rh::Vec2{270, 96}, .fontSize = 34},
    {.name = "PauseHomeButton", .colour = kSecondary, .position = rh::Vec2{150, -85},
     .size = rh::Vec2{270, 96}, .fontSize = 34},
    // The look settings behind a gear in the panel's corner, as on the menu.
    {.name = "PauseControlsButton", .sprite = "icon_settings", .colour = kSecondary,
     .position = rh::Vec2{-335, 190}, .size = rh::Vec2{100, 100}, .clearCaption = true},
    // The level-end dialogs sit left of centre: the large banner shown with them takes the
    // right third of the screen.
    {.name = "level_fail", .sprite = "dialog_shade_aside", .colour = kShade,
     .position = kBelowHudPosition, .size = kBelowHudSize},
    {.name = "level_fail_Title", .position = rh::Vec2{-kAside, 180}, .size = rh::Vec2{560, 80},
     .fontSize = 60, .textColour = rh::Color{1, 0.45f, 0.38f, 1}},
    {.name = "FailReasonText", .position = rh::Vec2{-kAside, 75}, .size = rh::Vec2{560, 110}, .fontSize = 30},
    {.name = "FailRestartButton", .colour = kPrimary, .position = rh::Vec2{-kAside - 140, -40},
     .size = rh::Vec2{250, 104}, .fontSize = 38},
    {.name = "FailHomeButton", .colour = kSecondary, .position = rh::Vec2{-kAside + 140, -40},
     .size = rh::Vec2{250, 104}, .fontSize = 38},
    {.name = "level_complete", .sprite = "dialog_shade_aside", .colour = kShade,
     .position = kBelowHudPosition, .size = kBelowHudSize},
    {.name = "level_complete_Title", .position = rh::Vec2{-kAside, 215}, .size = rh::Vec2{560, 70},
     .fontSize = 54, .textColour = kTitle},
    {.name = "ResultStar1", .position = rh::Vec2{-kAside - 80, 150}},
    {.name = "ResultStar2", .position = rh::Vec2{-kAside, 150}},
    {.name = "ResultStar3", .position = rh::Vec2{-kAside + 80, 150}},
    {.name = "ResultText", .position = rh::Vec2{-kAside, 92}, .size = rh::Vec2{580, 40}, .fontSize = 28},
    {.name = "ResultAimText", .position = rh::Vec2{-kAside, 56}, .size = rh::Vec2{580, 40}, .fontSize = 28},
    {.name = "NextButton", .colour = kPrimary, .position = rh::Vec2{-kAside, -15},
     .size = rh::Vec2{300, 96}, .fontSize = 40},
    {.name = "CompleteRestartButton", .colour = kSecondary, .position = rh::Vec2{-kAside - 140, -125},
     .size = rh::Vec2{250, 92}, .fontSize = 34},
    {.name = "CompleteHomeButton", .colour = kSecondary, .position = rh::Vec2{-kAside + 140, -125},
     .size = rh::Vec2{250, 92}, .fontSize = 34},
    {.name = "rate_us_dialoug", .sprite = "dialog_shade", .colour = kShade,
     .position = kBelowHudPosition, .size = kBelowHudSize},
    {.name = "rate_us_dialoug_Title", .fontSize = 52, .textColour = kTitle},
    {.name = "RateUsText", .position = rh::Vec2{0, 70}, .fontSize = 34},
    {.name = "RateUsButton", .colour = kPrimary, .position = rh::Vec2{-150, -60},
     .size = rh::Vec2{270, 100}, .fontSize = 38},
    {.name = "NotNowButton", .colour = kSecondary, .position = rh::Vec2{150, -60},
     .size = rh::Vec2{270, 100}, .fontSize = 38},
    {.name = "loadingScreenObject", .colour = rh::Color{0.02f, 0.10f, 0.20f, 1}},
    {.name = "LoadingText", .position = rh::Vec2{0, 0}, .size = rh::Vec2{700, 100}, .fontSize = 60,
     .textColour = kTitle},
    {.name = "kill_Text", .fontSize = 54},
    {.name = "wrong_Text", .fontSize = 54},
    {.name = "perfect_Text", .fontSize = 54},
    {.name = "niceshot_Text", .fontSize = 54},
};

// Writes a row's set fields over what the builder chose, handling image, rectangle and text
// separately; a component the object lacks is passed over. The values replace the built ones and
// are not offsets, so applying a row twice gives the same result as once.
void apply(rh::GameObject& o, const Style& st) {
    rh::Image* image = o.getComponent<rh::Image>();
    // An image that is already there is kept and restyled. fish_Killed is built as a bare element
    // and TimerText as a text alone, so both get their pill backing here.
    if (!image && st.addImage) image = &o.addComponent<rh::Image>();
    if (image) {
        if (!st.sprite.empty()) image->sprite = std::string(st.sprite);
        if (st.colour) image->color = *st.colour;
    }
    if (auto* rt = o.getComponent<rh::RectTransform>()) {
        // Replaces the builder's position: PauseButton goes from {-60, -50} to {-70, -66}. For an
        // object with a row, moving it in the building code therefore has no effect when the row
        // sets a position.
        if (st.position) rt->anchoredPosition = *st.position;
        if (st.size) rt->sizeDelta = *st.size;
    }
    if (auto* t = o.getComponent<rh::Text>()) {
        // Set for each styled text whatever its row says; the one exception is undone at the end
        // of styleScreenUi.
        t->bold = true;
        if (st.fontSize > 0) t->fontSize = st.fontSize;
        // Must come after the font size is set, since it reads the final size. ResumeButton at 42
        // gets an outline of 4, ZoomButton at 19 gets 2.5, and a row with size 0 is judged by the
        // size it was built with.
        t->outlineWidth = t->fontSize >= 40 ? 4 : 2.5f;
        // Empties the text but keeps the component. PauseButton loses its "II" and ObjectiveButton
        // its "?", leaving just the icon.
        if (st.clearCaption) t->text.clear();
        // Moves the caption only vertically, to leave the middle of the button to the icon.
        if (st.captionBelow) t->alignV = rh::TextAlign::End;
        if (st.textColour) t->color = *st.textColour;
    }
}

}  // namespace

// Has to run after both buildScreenUi and buildObjectiveDialog, since rows such as kill_Text name
// objects that the second one makes. It works once on what exists at that moment, so anything
// created later keeps its built look.
void styleScreenUi(rh::Scene& s) {
    // Each row styles the single object the lookup returns, so a styled name should be unique in
    // the scene.
    for (const Style& st : kStyles)
        if (rh::GameObject* o = s.find(st.name)) apply(*o, st);
    // Every other text of the screen (dialog titles, captions) reads bold over the water.
    s.visit([](rh::GameObject& o) {
        // Touches only the weight, so texts without a row keep the size, colour and outline they
        // were built with.
        if (auto* t = o.getComponent<rh::Text>()) t->bold = true;
        return true;
    });
    // Must stay last: both the table pass and the sweep above have made this text bold. The
    // objective is the long running text of the dialog and goes back to normal weight, keeping the
    // size and outline from its row.
    if (rh::GameObject* o = s.find("ObjectiveText"))
        if (auto* t = o->getComponent<rh::Text>()) t->bold = false;
}

}  // namespace scenes::gameplay
