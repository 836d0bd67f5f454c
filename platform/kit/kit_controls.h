#pragma once
// The controls the kit's steps act on, as plain flags and axes. The player's input hub (the
// game's InputControl, beside the KitPlayer) derives from KitControls and fills them once per
// physics step; the kit reads them straight from the fields. Without a hub every kit component
// keeps acting on whatever its own input fields hold (tests drive them that way).
#include "platform/core/engine.h"

namespace rh {

class KitControls : public Component {
public:
    static constexpr int kWeaponSlots = 9;

    bool fireHold = false;
    bool reloadPress = false;
    bool jumpHold = false;
    bool crouchHold = false;
    bool sprintHold = false;
    bool zoomHold = false;
    // One flip of the zoom whatever the zoom mode (a tap of a touch aim button); up for one
    // fixed step.
    bool zoomTogglePress = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    bool selectWeap1Press = false;
    bool selectWeap2Press = false;
    bool selectWeap3Press = false;
    bool selectWeap4Press = false;
    bool selectWeap5Press = false;
    bool selectWeap6Press = false;
    bool selectWeap7Press = false;
    bool selectWeap8Press = false;
    bool selectWeap9Press = false;
    float mouseWheel = 0;
    float moveX = 0;
    float moveY = 0;
    float lookX = 0;
    float lookY = 0;

    // Slot 1 to 9; false outside.
    bool selectWeapPress(int slot) const;
};

// A kit component's link to the player's controls: found once, then read through a handle.
class KitControlsLink {
public:
    // Looks for the controls on `player`, then on the first KitPlayer's object in the loaded
    // scenes. Only the first call searches, so a scene without a hub costs nothing per step;
    // forget() allows one more search.
    bool bind(Engine& engine, GameObject* player);
    bool bound() const { return controls_.get() != nullptr; }
    bool tried() const { return tried_; }
    void forget() {
        tried_ = false;
        controls_.reset();
    }
    // The controls, or nullptr when there are none (or they are gone).
    KitControls* get() const { return controls_.get(); }

private:
    Handle<KitControls> controls_;
    bool tried_ = false;
};

}  // namespace rh
