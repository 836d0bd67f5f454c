#pragma once
// A value slider. Changing the value calls the bound operations with the new value (as a float
// argument) and then the code listeners, once per actual change.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer_target.h"

namespace rh {

// One wired call: `operation` published by `target`, called with the slider's new value.
// The round handle of a slider laid out in `rect` (any pixel unit), at `normalized` (0..1) along
// it: centred on the rect's left edge at 0 and on its right edge at 1, as wide as the track is
// tall allows, so at either end half of it lies outside the rect.
Rect sliderHandleRect(const Rect& rect, float normalized);

struct ValueBinding {
    Handle<Component> target;
    std::string operation;
};

class Slider : public Behaviour<Slider, PointerTarget> {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    std::vector<ValueBinding> onValueChanged;
    // Not copied with a template, like Button's.
    std::vector<std::function<void(float)>> listeners;

    Slider() = default;
    Slider(const Slider& o);

    float value() const { return value_; }
    // 0..1 position of the value between min and max.
    float normalizedValue() const;
    // Clamps to [min, max], rounds when wholeNumbers, and notifies once if the value changed.
    // A non-finite value is ignored with one log line.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The player dragging the handle: refused (false) when not interactable or not active and
    // enabled, else setValue.
    bool drag(float v);

    // The value under a canvas x inside the slider's rectangle, left edge min and right edge max.
    float valueAt(float canvasX, const Rect& rect) const;
    // Where a finger takes hold of the handle at the current value: the handle grown by a
    // thumb's margin on every side, and never less than a thumb across (canvas pixels).
    static constexpr float kThumb = 88, kThumbMargin = 16;
    Rect handleTouchArea(const Rect& rect) const;

    // The event system's side. A finger down on the handle takes hold of it where it touched,
    // so the handle does not jump; anywhere else on the track the handle comes to the finger.
    // Dragging then moves it with the finger.
    bool acceptsPointer() const override { return interactable && isActiveAndEnabled(); }
    bool touches(const Rect& own, Vec2 p) const override;
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override { drag(valueAt(e.position.x + grip_, e.rect)); }

    void addBinding(Component& target, std::string operation);
    void addListener(std::function<void(float)> listener) {
        listeners.push_back(std::move(listener));
    }
    void removeAllListeners() { listeners.clear(); }

    void remapReferences(const Remap& remap) override;
    static void bind(Binder<Slider>& b);

private:
    bool apply(float v);  // true when the stored value changed
    float value_ = 0;
    float grip_ = 0;  // canvas pixels from the finger to the handle's centre while dragging
};

}  // namespace rh
