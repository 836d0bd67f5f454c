#include "platform/kit/kit_mouse_look.h"

#include <cmath>

#include "platform/kit/kit_camera_control.h"
#include "platform/kit/kit_player.h"

namespace {

// Below this the game counts as paused; the pause and level-end dialogs run at 1e-7.
constexpr float kFrozen = 0.00001f;

float signedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

}  // namespace

void KitMouseLook::start() {
    if (KitCameraControl* cc = getComponent<KitCameraControl>()) player_ = cc->playerObj;
    if (!player_) {
        if (KitPlayer* p = engine().findObjectOfType<KitPlayer>(true)) player_ = &p->gameObject();
    }
}

void KitMouseLook::update() {
    if (!input_.tried()) input_.bind(engine(), player_.get());

    // Someone else turned the view since the last frame (a level placing the camera, the
    // touch-pad turning it): carry on from where it now faces instead of snapping back.
    const rh::Quat now = transform().localRotation();
    if (applied_ && now != lastApplied_) {
        const rh::Vec3 e = transform().localEulerAngles();
        rotationX = signedAngle(e.y);
        rotationY = -signedAngle(e.x);
        markPlayerMoved();
    }

    const KitPlayer* p = playerComponent_.on(player_.get());
    const bool frozen = engine().timeScale() <= kFrozen || (p && (p->dead() || p->restarting));
    // Deadzone aiming: the look input moves the weapon, and the weapon view turns the view only
    // while the weapon leans on an edge of its box.
    if (const rh::KitControls* controls = input_.get(); !frozen && !dzAiming && controls) {
        const float dx = controls->lookX;
        const float dy = controls->lookY;
        if (std::isfinite(dx)) rotationX += dx * sensitivityAmt;
        if (std::isfinite(dy)) rotationY += dy * sensitivityAmt;
    }
    // Yaw stays in one turn either side so it never loses precision over a long session.
    if (std::fabs(rotationX) > 360) rotationX = std::fmod(rotationX, 360.0f);
    rotationY = rh::clamp(rotationY, minimumY, maximumY);
    transform().setLocalEulerAngles({-rotationY, rotationX, 0});
    lastApplied_ = transform().localRotation();
    applied_ = true;
}

void KitMouseLook::markPlayerMoved() { playerMovedTime = engine().gameTime(); }

void KitMouseLook::remapReferences(const rh::Remap& remap) { remap.apply(player_); }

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
