#pragma once
// The root of a user-interface tree. Layout is done in reference pixels; the renderer scales the
// reference resolution to whatever screen it draws on.
#include "platform/core/engine.h"
#include "platform/ui/rect.h"

namespace rh {

class Canvas : public Behaviour<Canvas> {
public:
    Vec2 referenceResolution{1280, 720};
    int sortOrder = 0;  // higher draws on top and gets touches first

    Rect rect() const { return {0, 0, referenceResolution.x, referenceResolution.y}; }

    static void bind(Binder<Canvas>& b);
};

}  // namespace rh
