#pragma once
// Building blocks of the front-end screens: canvases, boxes, labels, buttons and sliders laid out
// in the canvas's 1280 x 720 reference pixels. Every helper names the object it makes; a button's
// caption is a child named after the button, so names stay unique within a scene.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/core/color.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace scenes::menu_ui {

// Where an element sits in its parent: anchors as fractions of the parent, then an offset and a
// size in pixels. `at` centres a fixed-size box on a point of the parent; `fill` stretches it over
// the whole parent.
struct Layout {
    rh::Vec2 anchorMin{0.5f, 0.5f};
    rh::Vec2 anchorMax{0.5f, 0.5f};
    rh::Vec2 position{};
    rh::Vec2 size{100, 100};

    static Layout at(float x, float y, float width, float height) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, height}};
    }
    static Layout fill() { return {{0, 0}, {1, 1}, {}, {}}; }
    // A box of a fixed width, centred, standing from the parent's top to its bottom less a margin
    // at each: a dialog panel that hides the whole middle column of the screen behind it.
    static Layout column(float width, float margin) {
        return {{0.5f, 0}, {0.5f, 1}, {}, {width, -2 * margin}};
    }
    // The whole parent less a margin at every edge.
    static Layout inset(float margin) { return {{0, 0}, {1, 1}, {}, {-2 * margin, -2 * margin}}; }
    // A fixed-size box placed relative to a point of the parent given as fractions (0,0 the
    // lower-left corner): corner and edge controls stay at the screen's edges at any aspect.
    static Layout pinned(float ax, float ay, float x, float y, float width, float height) {
        return {{ax, ay}, {ax, ay}, {x, y}, {width, height}};
    }
};

namespace colour {
inline constexpr rh::Color kDeepSea{0.02f, 0.10f, 0.20f, 1};
inline constexpr rh::Color kShade{0, 0.02f, 0.06f, 0.72f};
// Opaque: no text of the screen behind a dialog may read through its panel.
inline constexpr rh::Color kPanel{0.04f, 0.20f, 0.34f, 1};
inline constexpr rh::Color kButton{0.98f, 0.60f, 0.10f, 1};
inline constexpr rh::Color kSecondary{0.10f, 0.52f, 0.70f, 1};
inline constexpr rh::Color kTrack{0.01f, 0.06f, 0.12f, 0.85f};
inline constexpr rh::Color kText{1, 1, 1, 1};
inline constexpr rh::Color kTitle{1, 0.86f, 0.35f, 1};
inline constexpr rh::Color kCheck{0.30f, 0.85f, 0.35f, 1};
}  // namespace colour

// A root object carrying a Canvas; a higher sort order draws on top and takes touches first.
rh::GameObject& canvas(rh::Scene& scene, std::string name, int sortOrder);
// An element with a RectTransform only, for grouping.
rh::GameObject& element(rh::Scene& scene, std::string name, rh::GameObject& parent, Layout layout);
// An element drawn as a sprite, or as a flat colour when the sprite is empty.
rh::Image& box(rh::Scene& scene, std::string name, rh::GameObject& parent, Layout layout,
               rh::Color colour, std::string sprite = {});
// Bold, as headings and captions are; body text sets bold off.
rh::Text& label(rh::Scene& scene, std::string name, rh::GameObject& parent, Layout layout,
                std::string text, int fontSize = 28);
// A button with its caption as the child "<name>Label".
rh::Button& button(rh::Scene& scene, std::string name, rh::GameObject& parent, Layout layout,
                   std::string caption, std::string sprite = "button", int fontSize = 36,
                   rh::Color face = colour::kButton);
// A 0..1 slider starting at 1, the level a fresh store reads for both volumes.
rh::Slider& slider(rh::Scene& scene, std::string name, rh::GameObject& parent, Layout layout);

}  // namespace scenes::menu_ui
