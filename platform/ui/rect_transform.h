#pragma once
// Placement of a user-interface element inside its parent's rectangle: anchors as fractions of
// the parent, a pivot as a fraction of the element itself, and pixel offsets.
#include "platform/core/engine.h"
#include "platform/core/rect.h"

namespace rh {

class RectTransform : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};   // pivot offset from the anchor reference point
    Vec2 sizeDelta{100, 100};  // size beyond the span of the anchors

    // This element's rectangle in its parent's space, the parent's lower-left corner at 0,0.
    Rect rectIn(Vec2 parentSize) const;
    // This element's rectangle in canvas pixels: walks up through the parent RectTransforms to
    // the nearest Canvas (whose rectangle is its reference resolution). Without a canvas the
    // outermost RectTransform is laid out in a 1280x720 area.
    Rect canvasRect() const;

    static void bind(Binder<RectTransform>& b);
};

}  // namespace rh
