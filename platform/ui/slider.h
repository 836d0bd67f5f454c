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
    // The event system's side: a finger down or dragging sets the value under it.
    bool acceptsPointer() const override { return interactable && isActiveAndEnabled(); }
    void pointerDown(const PointerEvent& e) override { drag(valueAt(e.position.x, e.rect)); }
    void pointerDrag(const PointerEvent& e) override { drag(valueAt(e.position.x, e.rect)); }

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
};

}  // namespace rh
