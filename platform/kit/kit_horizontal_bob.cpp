#include "platform/kit/kit_horizontal_bob.h"

void KitHorizontalBob::bind(rh::Binder<KitHorizontalBob>& b) {
    b.field("bobbingSpeed", &KitHorizontalBob::bobbingSpeed)
        .field("bobbingAmount", &KitHorizontalBob::bobbingAmount)
        .field("waveslice", &KitHorizontalBob::waveslice)
        .field("translateChange", &KitHorizontalBob::translateChange)
        .field("dampOrg", &KitHorizontalBob::dampOrg);
}
