#include "platform/kit/kit_mouse_look.h"

void KitMouseLook::update() {
    // The look's own input integration comes with the kit's look issue; what it must do already
    // is keep pitch in range and face the accumulated angles, so turns other components add
    // between frames show up.
    rotationY = rh::clamp(rotationY, minimumY, maximumY);
    transform().setLocalEulerAngles({-rotationY, rotationX, 0});
}

void KitMouseLook::markPlayerMoved() { playerMovedTime = engine().gameTime(); }

void KitMouseLook::bind(rh::Binder<KitMouseLook>& b) {
    b.op("markPlayerMoved", &KitMouseLook::markPlayerMoved)
        .field("sensitivity", &KitMouseLook::sensitivity)
        .field("sensitivityAmt", &KitMouseLook::sensitivityAmt)
        .field("rotationX", &KitMouseLook::rotationX)
        .field("rotationY", &KitMouseLook::rotationY)
        .field("horizontalDelta", &KitMouseLook::horizontalDelta)
        .field("minimumY", &KitMouseLook::minimumY)
        .field("maximumY", &KitMouseLook::maximumY)
        .field("thirdPerson", &KitMouseLook::thirdPerson)
        .field("dzAiming", &KitMouseLook::dzAiming)
        .field("playerMovedTime", &KitMouseLook::playerMovedTime);
}
