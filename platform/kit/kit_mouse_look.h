#pragma once
// The kit's look: accumulates yaw (rotationX) and pitch (rotationY) from the player's look
// input (mouse delta plus the accelerated gamepad stick, as the input hub merges them) times
// sensitivityAmt, and applies them to its object each frame, pitch clamped. The weapon view adds
// to the rotations between frames; a turn of the object by anything else is taken over.
#include "platform/core/component_cache.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/kit/kit_controls.h"

class KitPlayer;

class KitMouseLook : public rh::Behaviour<KitMouseLook> {
public:
    float sensitivity = 4;
    float sensitivityAmt = 4;  // the sensitivity in use: lower while aiming
    float rotationX = 0;       // yaw, degrees
    float rotationY = 0;       // pitch, degrees, positive up
    float horizontalDelta = 0; // yaw turned by the last programmatic turn
    float minimumY = -85;
    float maximumY = 85;
    bool thirdPerson = false;
    bool dzAiming = false;  // deadzone aiming: the weapon view turns the view, not the input
    // Game time at which the kit last re-oriented the view or moved the player.
    double playerMovedTime = -10;

    void start() override;
    void update() override;
    void remapReferences(const rh::Remap& remap) override;
    // The kit calls this whenever it teleports the player or snaps the view.
    void markPlayerMoved();

    static void bind(rh::Binder<KitMouseLook>& b);

private:
    rh::ComponentCache<KitPlayer> playerComponent_;
    rh::Handle<rh::GameObject> player_;
    rh::KitControlsLink input_;
    rh::Quat lastApplied_{};
    bool applied_ = false;
};
