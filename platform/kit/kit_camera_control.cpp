/*
 * Places a detached camera at the player's position each frame, raised by the walker's height and
 * shifted by the bobs. Each of these parts is optional and adds nothing when the player lacks it.
 */
#include "platform/kit/kit_camera_control.h"

#include "platform/kit/kit_horizontal_bob.h"
#include "platform/kit/kit_vertical_bob.h"
#include "platform/kit/kit_walker.h"

void KitCameraControl::lateUpdate() {
    rh::GameObject* player = playerObj.get();
    if (!followPlayer || !player || !player->activeInHierarchy()) return;
    // Looks through all ancestors, since a camera nested deeper in the player would otherwise be
    // moved twice.
    for (const rh::GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o == player) return;  // carried by the body already

    float height = 0;
    if (const KitWalker* w = walker_.on(player)) height = w->midPos;
    rh::Vec3 offset{0, height, 0};
    if (const KitVerticalBob* v = verticalBob_.on(player))
        offset.y += v->translateChange;
    if (const KitHorizontalBob* h = horizontalBob_.on(player)) {
        rh::Vec3 side = transform().right();
        // Flattened and normalised again, so a rolled camera still sways horizontally and by the
        // full bob distance.
        side.y = 0;
        offset = offset + rh::normalized(side) * h->translateChange;
    }
    transform().setPosition(player->transform().position() + offset);
}

void KitCameraControl::remapReferences(const rh::Remap& remap) {
    remap.apply(playerObj);
    remap.apply(MouseLookComponent);
}

void KitCameraControl::bind(rh::Binder<KitCameraControl>& b) {
    b.field("thirdPersonActive", &KitCameraControl::thirdPersonActive)
        .field("followPlayer", &KitCameraControl::followPlayer);
}
