#include "platform/kit/kit_vertical_bob.h"

void KitVerticalBob::bind(rh::Binder<KitVerticalBob>& b) {
    b.field("bobbingSpeed", &KitVerticalBob::bobbingSpeed)
        .field("bobbingAmount", &KitVerticalBob::bobbingAmount)
        .field("rollingAmount", &KitVerticalBob::rollingAmount)
        .field("yawingAmount", &KitVerticalBob::yawingAmount)
        .field("pitchingAmount", &KitVerticalBob::pitchingAmount)
        .field("translateChange", &KitVerticalBob::translateChange);
}
