/*
 * Publishes the group's fade and pointer switch as named fields.
 */
#include "platform/ui/canvas_group.h"

namespace rh {

void CanvasGroup::bind(Binder<CanvasGroup>& b) {
    b.field("alpha", &CanvasGroup::alpha).field("takesPointers", &CanvasGroup::takesPointers);
}

}  // namespace rh
