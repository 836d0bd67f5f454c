/*
 * Keeps a number within a range and converts between it and positions along a rectangle.
 * pointerDown and pointerDrag turn a finger's x into a value and pass it through drag to setValue.
 * There apply checks, clamps and rounds it, and only a real change goes on to the bindings and
 * then the listeners. The touch area is built from sliderHandleRect, so it follows the current
 * value.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace rh {

Rect sliderHandleRect(const Rect& rect, float normalized) {
    // A 300 by 40 rect gives min(32, 60) = 32; the outer max keeps a negative size from giving a
    // negative diameter.
    const float d = std::max(0.0f, std::min(rect.height * 0.8f, rect.width * 0.2f));
    const Vec2 at{rect.x + rect.width * clamp01(normalized), rect.y + rect.height * 0.5f};
    return {at.x - d * 0.5f, at.y - d * 0.5f, d, d};
}

// Written out by hand so that listeners and grip_ start afresh in the copy; a new field must be
// added here or copies lose it.
Slider::Slider(const Slider& o)
    : Behaviour<Slider, PointerTarget>(o),
      minValue(o.minValue),
      maxValue(o.maxValue),
      wholeNumbers(o.wholeNumbers),
      interactable(o.interactable),
      onValueChanged(o.onValueChanged),
      value_(o.value_) {}

float Slider::normalizedValue() const { return inverseLerp(minValue, maxValue, value_); }

bool Slider::apply(float v) {
    // NaN equals nothing, so the equality test below could not stop it.
    if (!std::isfinite(v)) {
        engine().log().write("Slider " + gameObject().name() + ": value " + shortestDecimal(v) +
                             " ignored");
        return false;
    }
    // Bounds typed the wrong way round in the data still give a usable range.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after rounding: with whole numbers, dragging from 3 to 3.2 gives 3 again and
    // notifies no one.
    if (v == value_) return false;
    value_ = v;
    return true;
}

void Slider::setValueWithoutNotify(float v) { apply(v); }

void Slider::setValue(float v) {
    if (!apply(v)) return;
    const float now = value_;
    // Copies, because a call may add or remove bindings or listeners while these loops run.
    const std::vector<ValueBinding> bindings = onValueChanged;
    const std::vector<std::function<void(float)>> calls = listeners;
    for (const ValueBinding& b : bindings) {
        Component* target = b.target.get();
        if (!target) {
            engine().log().write("Slider " + gameObject().name() + ": target of " + b.operation +
                                 " is missing");
            continue;
        }
        // Looked up before the call so the log can tell a missing operation from an unsuitable
        // argument.
        if (!target->bindings().findOperation(b.operation)) {
            engine().log().write("Slider " + gameObject().name() + ": no operation " + b.operation +
                                 " on " + std::string(target->typeName()));
            continue;
        }
        if (!engine().invoke(*target, b.operation, BindValue{now})) {
            engine().log().write("Slider " + gameObject().name() + ": argument does not fit " +
                                 b.operation + " on " + std::string(target->typeName()));
        }
    }
    for (const auto& call : calls)
        if (call) call(now);
}

float Slider::valueAt(float canvasX, const Rect& rect) const {
    // A slider laid out with no width has nowhere to slide: the left edge means min.
    const float t = rect.width > 0 ? clamp01((canvasX - rect.x) / rect.width) : 0;
    return lerp(minValue, maxValue, t);
}

Rect Slider::handleTouchArea(const Rect& rect) const {
    const Rect h = sliderHandleRect(rect, normalizedValue());
    const Vec2 c = h.center();
    const float w = std::max(h.width + 2 * kThumbMargin, kThumb);
    const float t = std::max(h.height + 2 * kThumbMargin, kThumb);
    return {c.x - w * 0.5f, c.y - t * 0.5f, w, t};
}

bool Slider::touches(const Rect& own, Vec2 p) const {
    return own.contains(p) || handleTouchArea(own).contains(p);
}

void Slider::pointerDown(const PointerEvent& e) {
    // Clears the last grip, or a press on the track would drag with an old offset.
    grip_ = 0;
    if (handleTouchArea(e.rect).contains(e.position)) {
        // Handle centre 150 and finger 140 give 10, which pointerDrag adds back; the value stays
        // put until the finger moves.
        grip_ = sliderHandleRect(e.rect, normalizedValue()).center().x - e.position.x;
        return;
    }
    drag(valueAt(e.position.x, e.rect));
}

bool Slider::drag(float v) {
    if (!interactable || !isActiveAndEnabled()) return false;
    setValue(v);
    return true;
}

void Slider::addBinding(Component& target, std::string operation) {
    onValueChanged.push_back({Handle<Component>(&target), std::move(operation)});
}

void Slider::remapReferences(const Remap& remap) {
    for (ValueBinding& b : onValueChanged) remap.apply(b.target);
}

// "value" is bound to the raw field, so writing it skips apply and the notifications, unlike the
// setValue operation.
void Slider::bind(Binder<Slider>& b) {
    b.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("value", &Slider::value_)
        .op("setValue", &Slider::setValue);
}

}  // namespace rh
