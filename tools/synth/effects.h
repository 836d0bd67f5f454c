#pragma once
// The one-shot clips: interface sounds, jingles, the spear gun, the player's end, the sharks.
#include "dsp.h"

namespace synth {

Buffer buttonClick(double seconds);
Buffer levelComplete(double seconds);
Buffer levelFail(double seconds);
Buffer sights(double seconds, bool up);
Buffer spearShot(double seconds);
Buffer spearHit(double seconds);
Buffer playerDie(double seconds);
Buffer playerDrown(double seconds);
Buffer bubbles(double seconds);
Buffer sharkBite(double seconds);

}  // namespace synth
