#pragma once
// The kit's camera control on the main camera: knows the player and the look component, and
// switches between first- and third-person views. A camera that is not part of the player's
// own hierarchy follows the player's body each frame: at the walker's camera height above it,
// moved by the two camera bobs.
#include "platform/core/component_cache.h"
#include "platform/core/engine.h"

class KitHorizontalBob;
class KitMouseLook;
class KitVerticalBob;
class KitWalker;

class KitCameraControl : public rh::Behaviour<KitCameraControl> {
public:
    rh::Handle<rh::GameObject> playerObj;
    rh::Handle<KitMouseLook> MouseLookComponent;
    bool thirdPersonActive = false;
    // Off for a camera placed by hand (cut scenes, tests of the view alone).
    bool followPlayer = true;

    void lateUpdate() override;
    void remapReferences(const rh::Remap& remap) override;

    static void bind(rh::Binder<KitCameraControl>& b);

private:
    rh::ComponentCache<KitWalker> walker_;
    rh::ComponentCache<KitVerticalBob> verticalBob_;
    rh::ComponentCache<KitHorizontalBob> horizontalBob_;
};
