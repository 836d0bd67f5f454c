#pragma once
// The root of a user-interface tree. Layout is done in canvas pixels: the reference resolution,
// widened or heightened to the screen's aspect so that anchored elements reach the screen's
// edges. The scale from canvas to screen pixels matches width and height half each (the
// geometric mean of the two ratios), as phone layouts expect.
#include "platform/core/engine.h"
#include "platform/core/rect.h"

namespace rh {

struct CanvasScale {
    float scale = 1;       // screen pixels per canvas pixel
    Vec2 canvasSize;       // the canvas in canvas pixels
};

// Scale of a canvas of `reference` size on a screen of `screen` pixels; a degenerate screen or
// reference gives scale 1 and the reference size.
CanvasScale canvasScaleFor(Vec2 reference, Vec2 screen);

class Canvas : public Behaviour<Canvas> {
public:
    Vec2 referenceResolution{1280, 720};
    int sortOrder = 0;  // higher draws on top and gets touches first
    // At least this many canvas pixels wide (0: no minimum): on an upright screen the canvas is
    // scaled down further, so a dialog laid out for landscape still fits between its edges.
    float minWidth = 0;

    // Canvas rectangle in canvas pixels: the reference until fitScreen is called.
    Rect rect() const { return {0, 0, size_.x > 0 ? size_.x : referenceResolution.x, size_.y > 0 ? size_.y : referenceResolution.y}; }
    float scale() const { return scale_; }
    // Lays the canvas out for a screen of that many pixels (called by the interface systems each
    // frame before they route touches or draw).
    void fitScreen(Vec2 screen);
    // Canvas pixels to screen pixels and back (both origin bottom-left).
    Vec2 toScreen(Vec2 canvasPoint) const { return canvasPoint * scale_; }
    Vec2 toCanvas(Vec2 screenPoint) const { return screenPoint / scale_; }
    Rect toScreen(Rect r) const { return {r.x * scale_, r.y * scale_, r.width * scale_, r.height * scale_}; }

    // An enabled canvas is one the event system routes pointers into.
    void onEnable() override;
    void onDisable() override;

    // Makes sure the engine's render world exists: a screen of interface only (the menus have
    // no camera) is still extracted and drawn every frame.
    void awake() override;

    static void bind(Binder<Canvas>& b);

private:
    Vec2 size_{};
    float scale_ = 1;
};

}  // namespace rh
