/*
 * Fits a canvas to the screen and registers it with the event system while it is enabled.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/render/render_world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_snapshot.h"

namespace rh {

CanvasScale canvasScaleFor(Vec2 reference, Vec2 screen) {
    // A zero, negative or NaN size fails these comparisons and gets scale 1, so nothing divides by
    // zero.
    if (!(reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0) ||
        !std::isfinite(screen.x) || !std::isfinite(screen.y))
        return {1, reference};
    // The geometric mean keeps the canvas area constant: reference 1280 by 720 on 2560 by 720
    // gives about 1.41 and a canvas of 1810 by 509.
    const float s = std::sqrt((screen.x / reference.x) * (screen.y / reference.y));
    return {s, screen / s};
}

void Canvas::fitScreen(Vec2 screen) {
    const CanvasScale c = canvasScaleFor(referenceResolution, screen);
    scale_ = c.scale;
    size_ = c.canvasSize;
    // With minWidth 900, a 720 by 1280 screen at scale 1 becomes scale 0.8, canvas 900 by 1600.
    if (minWidth > 0 && size_.x < minWidth && screen.x > 0) {
        scale_ = screen.x / minWidth;
        size_ = screen / scale_;
    }
}

void Canvas::onEnable() { EventSystem::of(engine()).addCanvas(*this); }

void Canvas::onDisable() {
    if (EventSystem* events = EventSystem::find(engine())) events->removeCanvas(*this);
}

// The first canvas puts the interface into the render world's snapshots.
void Canvas::awake() { RenderWorld::of(engine()).addSnapshotPhase(&extractInterface); }

void Canvas::bind(Binder<Canvas>& b) { b.field("sortOrder", &Canvas::sortOrder).field("minWidth", &Canvas::minWidth); }

}  // namespace rh
