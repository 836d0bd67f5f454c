#pragma once
// The small calls the scene builders make to give their objects a look. Each adds renderers
// (and, where a look needs its own transform, a child) and never touches what plays: no
// collider, position or count of the scene's own objects changes.
#include "platform/core/engine.h"
#include "shared/game_enums.h"

namespace scenes::art {

// A living fish: its model on the fish object itself, swimming out of step with its school.
void dressFish(rh::GameObject& fish, KitFishType species);
// A dead-body template: the model on a child that rolls belly-up and no longer swims.
void dressDeadBody(rh::Scene& s, rh::GameObject& body, KitFishType species);
// One of the objective dialog's preview models: the fish side-on, sized to the preview
// camera's view, on the preview layer.
void dressPreviewModel(rh::Scene& s, rh::GameObject& model, KitFishType species);

// A held spear gun on the weapon layer, with the spear that lies in it while it is loaded.
void dressSpearGun(rh::Scene& s, rh::GameObject& gun, bool longGun);
// The inactive object a gun copies for every spear it fires; kept under `parent`.
rh::GameObject& buildSpearTemplate(rh::Scene& s, rh::GameObject& parent);
void dressCage(rh::GameObject& cage);
// The diver's breath: bubbles rising past the mask.
void dressDiverBubbles(rh::Scene& s, rh::GameObject& player);

// The sun through the water, from above and a little ahead.
rh::GameObject& buildSunlight(rh::Scene& s);

}  // namespace scenes::art
