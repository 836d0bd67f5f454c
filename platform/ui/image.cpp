#include "platform/ui/image.h"

#include <cmath>

namespace rh {

void Image::setAlpha(float alpha) {
    color.a = alpha;
    fadeDuration_ = 0;
}

void Image::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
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

void Image::update() {
    if (fadeDuration_ <= 0) return;
    const FrameTime& t = engine().time();
    fadeElapsed_ += fadeRealTime_ ? t.unscaledDeltaTime : t.deltaTime;
    if (fadeElapsed_ >= fadeDuration_) {
        color.a = fadeTo_;
        fadeDuration_ = 0;
        return;
    }
    color.a = lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration_);
}

void Image::bind(Binder<Image>& b) {
    b.field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount)
        .field("raycastTarget", &Image::raycastTarget)
        .op("setAlpha", &Image::setAlpha);
}

}  // namespace rh
