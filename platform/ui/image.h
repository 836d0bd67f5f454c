#pragma once
// A sprite or a flat colour drawn in a RectTransform, with a fill amount for gauges and an
// alpha cross-fade for fades and flashes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/color.h"

namespace rh {

class Image : public Behaviour<Image> {
public:
    Color color;
    std::string sprite;    // sprite name; empty draws the flat colour
    uint32_t texture = 0;  // a render target's id (a camera's picture) drawn instead of the sprite
    // A camera's picture is drawn framed, with rounded corners, as a photo; off for a picture
    // that lays its models over other elements and must show no edge of its own.
    bool framed = true;
    float fillAmount = 1;  // 0..1 of the image drawn, for radial or horizontal fills
    // Takes the pointers that land on it, so a dialog's panel covers the controls behind it.
    // A button's face or a slider's track passes them on to its control; switch it off for
    // pictures drawn over controls that must stay reachable.
    bool raycastTarget = true;

    // Sets color.a at once and cancels a running fade.
    void setAlpha(float alpha);
    float alpha() const { return color.a; }
    // Moves color.a from its current value to `alpha` over `duration` seconds, of real time when
    // ignoreTimeScale (so a fade still runs while the game is paused), else of scaled time.
    // A non-positive duration sets it at once. A new fade replaces the running one.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool fading() const { return fadeDuration_ > 0; }

    // Keeps fillAmount at source.valueField / source.maxField every frame (a health bar), both
    // published number fields of the source. False, with one log line, when a field is missing;
    // the fill then stays as it is. A destroyed source leaves the last fill.
    bool bindFill(Component& source, std::string_view valueField, std::string_view maxField);

    void update() override;
    void remapReferences(const Remap& remap) override;
    static void bind(Binder<Image>& b);

private:
    Handle<Component> fillSource_;
    const FieldBinding* fillValue_ = nullptr;
    const FieldBinding* fillMax_ = nullptr;

    float fadeFrom_ = 1, fadeTo_ = 1;
    float fadeDuration_ = 0;  // 0: no fade running
    float fadeElapsed_ = 0;
    bool fadeRealTime_ = false;
};

}  // namespace rh
