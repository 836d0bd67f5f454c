/*
 * Runs an image's two animated values: a fill that follows two number fields of another component,
 * and an alpha fade. bindFill and crossFadeAlpha only store what to follow; update does the work
 * each frame.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rh {

void Image::setAlpha(float alpha) {
    color.a = alpha;
    fadeDuration_ = 0;
}

void Image::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Written as a negated test so that a NaN duration is also set at once.
    if (!(duration > 0) || !std::isfinite(duration)) {
        setAlpha(alpha);
        return;
    }
    fadeFrom_ = color.a;
    fadeTo_ = alpha;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeRealTime_ = ignoreTimeScale;
}

namespace {

float asNumber(const BindValue& v) {
    if (const float* f = std::get_if<float>(&v)) return *f;
    if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0;
}

}  // namespace

bool Image::bindFill(Component& source, std::string_view valueField, std::string_view maxField) {
    const TypeBindings& b = source.bindings();
    const FieldBinding* value = b.findField(valueField);
    const FieldBinding* max = b.findField(maxField);
    const auto number = [](const FieldBinding* f) {
        return f && (f->kind == ValueKind::Float || f->kind == ValueKind::Int);
    };
    // Checked before anything is stored, so a failed call leaves an earlier binding working.
    if (!number(value) || !number(max)) {
        engine().log().write("Image " + gameObject().name() + ": no number fields " +
                             std::string(valueField) + " and " + std::string(maxField) + " on " +
                             b.typeName + "; the fill is not bound");
        return false;
    }
    fillSource_ = Handle<Component>(&source);
    fillValue_ = value;
    fillMax_ = max;
    return true;
}

void Image::remapReferences(const Remap& remap) { remap.apply(fillSource_); }

void Image::update() {
    if (fillValue_)
        if (const Component* src = fillSource_.get()) {
            const float max = asNumber(fillMax_->get(*src));
            const float v = asNumber(fillValue_->get(*src));
            // A value of 30 with a maximum of 120 fills 0.25, and 150 is clamped to 1. A zero or
            // negative maximum empties the fill instead of dividing by it.
            fillAmount = max > 0 && std::isfinite(v) ? std::clamp(v / max, 0.0f, 1.0f) : 0;
        }
    // The fill is handled above this return, so it updates without a fade.
    if (fadeDuration_ <= 0) return;
    const FrameTime& t = engine().time();
    fadeElapsed_ += fadeRealTime_ ? t.unscaledDeltaTime : t.deltaTime;
    if (fadeElapsed_ >= fadeDuration_) {
        // Set exactly, so an overshooting last frame cannot carry alpha past its goal.
        color.a = fadeTo_;
        fadeDuration_ = 0;
        return;
    }
    // Fading from 1 to 0 over 0.5 seconds, alpha is 0.6 after 0.2 seconds.
    color.a = lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration_);
}

void Image::bind(Binder<Image>& b) {
    b.field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount)
        .field("raycastTarget", &Image::raycastTarget)
        .field("framed", &Image::framed)
        .op("setAlpha", &Image::setAlpha);
}

}  // namespace rh
