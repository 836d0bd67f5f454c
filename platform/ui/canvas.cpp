#include "platform/ui/canvas.h"

namespace rh {

void Canvas::bind(Binder<Canvas>& b) { b.field("sortOrder", &Canvas::sortOrder); }

}  // namespace rh
