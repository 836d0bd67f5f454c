#pragma once
// The graphics settings' switch for adaptive resolution: on (the default), the 3D view's render
// scale steps down while frames run over budget and back up when there is room; off, it stays at
// the quality preset's scale. Kept in the store under the key the platforms read each frame, so
// a change applies at once, on the desktop and in the browser alike. The check mark shows the
// stored state whenever the menu starts.
#include "platform/core/engine.h"

class AdaptiveResolutionSetting : public rh::Behaviour<AdaptiveResolutionSetting> {
public:
    static constexpr const char* kKey = "adaptiveResolution";

    bool on = true;
    rh::Handle<rh::GameObject> check;  // shown while it is on

    void start() override;
    void remapReferences(const rh::Remap& remap) override;
    void toggle();

    static void bind(rh::Binder<AdaptiveResolutionSetting>& b);

private:
    void show();
};
