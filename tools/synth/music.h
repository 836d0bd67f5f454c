#pragma once
// The two music loops and the ambient bed: bars fitted exactly into the loop's length, rendered
// circularly so the last sample runs on into the first.
#include "dsp.h"

namespace synth {

Buffer menuMusic(double seconds);
Buffer underwaterMusic(double seconds);
Buffer ambientBed(double seconds, uint32_t seed);

}  // namespace synth
