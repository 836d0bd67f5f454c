#pragma once
// The player's look settings, kept in the store: how fast a finger dragged across the look pad
// turns the view, how fast the mouse does, and whether up and down are swapped (for the mouse,
// the pad and the gamepad's look stick alike). One component serves the menu's settings panel
// and the pause dialog's: at start its sliders, value labels and check mark show the stored
// values, and every change is stored at once and handed to the player rig when the scene has
// one.
#include <string>

#include "platform/core/engine.h"

namespace rh {
class Slider;
class Text;
}  // namespace rh
class InputControl;
class TouchpadCamera;

class LookSettings : public rh::Behaviour<LookSettings> {
public:
    static constexpr const char* kTouchKey = "lookSensitivityTouch";
    static constexpr const char* kMouseKey = "lookSensitivityMouse";
    static constexpr const char* kInvertKey = "invertLookY";
    // Sensitivities are multiples of the game's own turn rates.
    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 3.0f;
    // The look pad's turn per canvas pixel dragged, per unit of its turn rate, at sensitivity 1.
    static constexpr float kPadDegreesPerPixel = 0.01f;

    float touchSensitivity = 1;
    float mouseSensitivity = 1;
    bool invertY = false;
    rh::Handle<rh::Slider> touchSlider;
    rh::Handle<rh::Slider> mouseSlider;
    rh::Handle<rh::Text> touchValueText;
    rh::Handle<rh::Text> mouseValueText;
    rh::Handle<rh::GameObject> invertCheck;  // shown while up and down are swapped
    rh::Handle<rh::GameObject> panel;        // the settings' own panel, opened from a dialog
    // The rig the settings act on; empty in the menu.
    rh::Handle<InputControl> controls;
    rh::Handle<TouchpadCamera> pad;

    void start() override;
    void remapReferences(const rh::Remap& remap) override;

    void setTouchSensitivity(float value);
    void setMouseSensitivity(float value);
    void toggleInvertY();
    void showPanel(bool shown);

    // A stored or slid value made usable: within the range, 1 for anything not a number.
    static float sensitivityFrom(float value);
    // As the panel shows it: "1.0x".
    static std::string sensitivityText(float value);

    static void bind(rh::Binder<LookSettings>& b);

private:
    void show();
    void apply();
};
