#pragma once
// The kit's sideways camera bob. The weapon view sets its amount and speed per stance and reads
// back the displacement it produced. The wave runs while the walker moves and rests at exactly
// 0 when it stops; the camera control adds the displacement to the view.
#include "platform/core/component_cache.h"
#include "platform/core/engine.h"

class KitWalker;

class KitHorizontalBob : public rh::Behaviour<KitHorizontalBob> {
public:
    float bobbingSpeed = 6;
    float bobbingAmount = 0.05f;
    float waveslice = 0;        // current wave value; exactly 0 at rest
    float translateChange = 0;  // current displacement
    float dampOrg = 0;          // smoothed bob output the weapon sway follows

    void update() override;

    static void bind(rh::Binder<KitHorizontalBob>& b);

private:
    rh::ComponentCache<KitWalker> walker_;
    float timer_ = 0;
};
