#pragma once
// The look settings panel, the same in the menu and in the pause dialog: a shade over the dialog
// it opens from, a frame with the touch and mouse look sensitivities (sliders with their values)
// and the invert-look check, and a close button. Built hidden under `parent` and wired to
// `settings`, which opens and closes it.
#include "platform/core/engine.h"

class LookSettings;

namespace scenes {

rh::GameObject& buildLookSettingsPanel(rh::Scene& scene, rh::GameObject& parent, LookSettings& settings);

}  // namespace scenes
