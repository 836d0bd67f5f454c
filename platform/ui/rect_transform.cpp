#include "platform/ui/rect_transform.h"

#include "platform/ui/canvas.h"

namespace rh {

Rect RectTransform::rectIn(Vec2 parentSize) const {
    const Vec2 lo = scale(anchorMin, parentSize);
    const Vec2 span = scale(anchorMax - anchorMin, parentSize);
    const Vec2 size = span + sizeDelta;
    // The pivot sits at its own fraction of the anchor span, so a stretched element keeps the
    // same margins whatever the pivot.
    const Vec2 pivotAt = lo + scale(span, pivot) + anchoredPosition;
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::canvasRect() const {
    const GameObject* parent = gameObject().parent();
    Rect outer{0, 0, 1280, 720};
    if (const auto* canvas = getComponent<Canvas>()) return canvas->rect();
    if (parent) {
        if (const auto* prt = parent->getComponent<RectTransform>()) {
            outer = prt->canvasRect();
        } else if (const auto* canvas = parent->getComponentInParent<Canvas>()) {
            outer = canvas->rect();
        }
    }
    const Rect local = rectIn(outer.size());
    return {outer.x + local.x, outer.y + local.y, local.width, local.height};
}

void RectTransform::bind(Binder<RectTransform>&) {}

}  // namespace rh
