#pragma once
// The menu's catch log: a shade over the menu, a frame with the title, how many species are
// caught, a card for each of the nine species (badge, name, count, first day) and a back button.
// Built hidden on the menu's canvas and wired to a CatchLog, which opens, fills and closes it.
#include "platform/core/engine.h"

class CatchLog;

namespace scenes {

CatchLog& buildCatchLog(rh::Scene& scene, rh::GameObject& canvas);

}  // namespace scenes
