/*
 * Every change takes one path: a setter limits the value, writes it to the store, then calls
 * show() for the widgets and apply() for the rig. start() ends with the same two calls after
 * loading the fields. Both read only the fields, so these must be set first. Each handle is tested
 * before use, so a scene may leave out widgets or the rig.
 */
#include "player_control/look_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/number_text.h"
#include "platform/kit/touchpad_camera.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player_control/input_control.h"

float LookSettings::sensitivityFrom(float value) {
    // Tested before the clamp because NaN fails both of its comparisons and would pass through.
    // Infinity gives 1 too, not the upper limit; 0.1 gives 0.25 and 5 gives 3.
    if (!std::isfinite(value)) return 1;
    return std::clamp(value, kMinSensitivity, kMaxSensitivity);
}

std::string LookSettings::sensitivityText(float value) { return rh::fixedDecimal(value, 1) + "x"; }

void LookSettings::start() {
    const rh::KeyValueStore& store = engine().store();
    touchSensitivity = sensitivityFrom(store.getFloat(kTouchKey, 1));
    mouseSensitivity = sensitivityFrom(store.getFloat(kMouseKey, 1));
    invertY = store.getInt(kInvertKey, 0) != 0;
    show();
    apply();
}

void LookSettings::show() {
    // Set without notifying, because show() also runs inside the setters and a slider bound to one
    // would call it again.
    if (rh::Slider* s = touchSlider.get()) s->setValueWithoutNotify(touchSensitivity);
    if (rh::Slider* s = mouseSlider.get()) s->setValueWithoutNotify(mouseSensitivity);
    if (rh::Text* t = touchValueText.get()) t->setText(sensitivityText(touchSensitivity));
    if (rh::Text* t = mouseValueText.get()) t->setText(sensitivityText(mouseSensitivity));
    if (rh::GameObject* c = invertCheck.get()) c->setActive(invertY);
}

void LookSettings::apply() {
    if (InputControl* in = controls.get()) {
        in->mouseLookScale = mouseSensitivity;
        in->invertLookY = invertY;
    }
    if (TouchpadCamera* p = pad.get()) {
        // Computed from the constant each time, so repeated calls do not compound: sensitivity 2
        // gives 0.02.
        p->dragDegreesPerPixel = kPadDegreesPerPixel * touchSensitivity;
        p->invertY = invertY;
    }
}

void LookSettings::setTouchSensitivity(float value) {
    touchSensitivity = sensitivityFrom(value);
    engine().store().setFloat(kTouchKey, touchSensitivity);
    show();
    apply();
}

void LookSettings::setMouseSensitivity(float value) {
    mouseSensitivity = sensitivityFrom(value);
    engine().store().setFloat(kMouseKey, mouseSensitivity);
    show();
    apply();
}

void LookSettings::toggleInvertY() {
    invertY = !invertY;
    engine().store().setInt(kInvertKey, invertY ? 1 : 0);
    show();
    apply();
}

void LookSettings::showPanel(bool shown) {
    if (rh::GameObject* p = panel.get()) p->setActive(shown);
}

void LookSettings::remapReferences(const rh::Remap& remap) {
    // Every handle of the class is listed here; a new one needs its own line.
    remap.apply(touchSlider);
    remap.apply(mouseSlider);
    remap.apply(touchValueText);
    remap.apply(mouseValueText);
    remap.apply(invertCheck);
    remap.apply(panel);
    remap.apply(controls);
    remap.apply(pad);
}

void LookSettings::bind(rh::Binder<LookSettings>& b) {
    b.op("setTouchSensitivity", &LookSettings::setTouchSensitivity)
        .op("setMouseSensitivity", &LookSettings::setMouseSensitivity)
        .op("toggleInvertY", &LookSettings::toggleInvertY)
        .op("showPanel", &LookSettings::showPanel)
        .field("touchSensitivity", &LookSettings::touchSensitivity)
        .field("mouseSensitivity", &LookSettings::mouseSensitivity)
        .field("invertY", &LookSettings::invertY);
}
