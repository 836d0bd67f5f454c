/*
 * Reads a saved on/off choice when the behaviour starts, flips and saves it on each toggle, and
 * updates the check mark after either.
 */
#include "front_end/adaptive_resolution_setting.h"

void AdaptiveResolutionSetting::start() {
    // With nothing stored the fallback 1 means on; any nonzero value counts as on.
    on = engine().store().getInt(kKey, 1) != 0;
    show();
}

void AdaptiveResolutionSetting::show() {
    if (rh::GameObject* c = check.get()) c->setActive(on);
}

void AdaptiveResolutionSetting::toggle() {
    on = !on;
    engine().store().setInt(kKey, on ? 1 : 0);
    show();
}

void AdaptiveResolutionSetting::remapReferences(const rh::Remap& remap) { remap.apply(check); }

void AdaptiveResolutionSetting::bind(rh::Binder<AdaptiveResolutionSetting>& b) {
    b.op("toggle", &AdaptiveResolutionSetting::toggle).field("on", &AdaptiveResolutionSetting::on);
}
