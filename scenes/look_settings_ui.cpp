/*
 * Lays out the look settings panel under a given parent and ties it to a LookSettings both ways.
 * Handles to the panel, sliders, value texts and check mark go into the settings object, while
 * each control is bound by operation name back to that same object. The settings must therefore
 * exist before the build, and the returned panel starts inactive.
 */
#include "scenes/look_settings_ui.h"

#include "player_control/look_settings.h"
#include "scenes/menu_ui.h"

namespace scenes {

using menu_ui::Layout;
namespace colour = menu_ui::colour;

namespace {

// The member pointers let one loop fill different handles of LookSettings, so a further row needs
// its own slider and text fields there.
struct SliderRow {
    const char* name;
    const char* caption;
    const char* operation;
    rh::Handle<rh::Slider> LookSettings::*slider;
    rh::Handle<rh::Text> LookSettings::*value;
    float y;
};

}  // namespace

rh::GameObject& buildLookSettingsPanel(rh::Scene& scene, rh::GameObject& parent, LookSettings& settings) {
    rh::GameObject& panel =
        menu_ui::box(scene, "lookSettingsPanel", parent, Layout::fill(), colour::kShade).gameObject();
    panel.setActive(false);
    settings.panel = &panel;
    rh::GameObject& frame = menu_ui::box(scene, "LookSettingsFrame", panel, Layout::at(0, 0, 820, 520),
                                         colour::kPanel, "dialog_frame")
                                .gameObject();
    menu_ui::label(scene, "LookSettingsTitle", frame, Layout::at(0, 196, 600, 80), "CONTROLS", 52).color =
        colour::kTitle;

    // Rows sit 100 apart and sliders are 88 tall, so the touch areas (46 to 134 and -54 to 34)
    // keep a gap of 12.
    const SliderRow rows[] = {
        {"touchLookSlider", "TOUCH LOOK", "setTouchSensitivity", &LookSettings::touchSlider,
         &LookSettings::touchValueText, 90},
        {"mouseLookSlider", "MOUSE LOOK", "setMouseSensitivity", &LookSettings::mouseSlider,
         &LookSettings::mouseValueText, -10},
    };
    for (const SliderRow& r : rows) {
        rh::Text& caption = menu_ui::label(scene, std::string(r.name) + "Caption", frame,
                                           Layout::at(-250, r.y, 260, 60), r.caption, 30);
        caption.alignH = rh::TextAlign::Start;
        rh::Slider& s = menu_ui::slider(scene, r.name, frame, Layout::at(80, r.y, 380, 88));
        s.minValue = LookSettings::kMinSensitivity;
        s.maxValue = LookSettings::kMaxSensitivity;
        // Set without notifying and before the binding is added, so laying out the slider does not
        // change the sensitivity; the value text below is built from the same 1.
        s.setValueWithoutNotify(1);
        s.addBinding(settings, r.operation);
        settings.*r.slider = &s;
        settings.*r.value = &menu_ui::label(scene, std::string(r.name) + "Value", frame,
                                            Layout::at(330, r.y, 110, 60), LookSettings::sensitivityText(1), 30);
    }

    rh::Button& invert = menu_ui::button(scene, "invertLookButton", frame, Layout::at(0, -130, 340, 92),
                                         "INVERT LOOK", "button", 32, colour::kSecondary);
    invert.addBinding(settings, "toggleInvertY");
    // A child of the button, overhanging its top right corner: x reaches 176 against the button's
    // half width of 170.
    rh::GameObject& check = menu_ui::box(scene, "invertLookCheck", invert.gameObject(),
                                         Layout::at(150, 38, 52, 52), colour::kCheck, "check")
                                .gameObject();
    check.setActive(false);
    settings.invertCheck = &check;
    menu_ui::button(scene, "closeLookSettingsButton", frame, Layout::at(356, 206, 96, 96), "", "icon_close", 36,
                    {0.86f, 0.26f, 0.22f, 1})
        .addBinding(settings, "showPanel", false);
    return panel;
}

}  // namespace scenes
