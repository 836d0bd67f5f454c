/*
 * Makes the weapon trail the view: each fixed step compares the view angles with a smoothed copy
 * that lags behind them, and turns the gap into small offsets for the ironsights and a world
 * rotation for this object. start() finds the player's components and the camera control and
 * scales the bob settings; fixedUpdate() does the rest and needs all of those references. The
 * smoothed angles, the bob gains and the firing kick carry over from step to step. The offsets
 * must be taken before the smoothed angles advance, or the gap they measure would already have
 * shrunk.
 */
#include "player_control/gun_sway.h"

#include <string>

#include "platform/kit/kit_camera_control.h"
#include "platform/kit/kit_horizontal_bob.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_set.h"
#include "platform/render/camera.h"
#include "player_control/input_control.h"
#include "player_control/ironsights.h"
#include "shared/smoothing.h"

// Each kind of message has its own bit, so a condition met at every step does not fill the log.
void GunSway::logMissing(uint32_t bit, const char* what) {
    if (missingLogged_.first(bit)) engine().log().write(std::string("GunSway: ") + what);
}

void GunSway::start() {
    myTransform = &gameObject();
    // Without a player these references stay as they were, and fixedUpdate() reports it and does
    // nothing more.
    if (rh::GameObject* player = playerObj.get()) {
        KitWalkerComponent = player->getComponent<KitWalker>();
        IronsightsComponent = player->getComponent<Ironsights>();
        KitHorizontalBobComponent = player->getComponent<KitHorizontalBob>();
        KitPlayerComponent = player->getComponent<KitPlayer>();
        InputComponent = player->getComponent<InputControl>();
    }
    // The main camera's own control is preferred; the search through the scene is the fallback.
    KitCameraControl* camControl = nullptr;
    if (rh::Camera* main = rh::Camera::main(engine()))
        camControl = main->gameObject().getComponent<KitCameraControl>();
    if (!camControl) camControl = engine().findObjectOfType<KitCameraControl>();
    KitCameraControlComponent = camControl;
    // Clamped before use, because these amounts scale both the starting gains below and the bounds
    // the gains creep towards.
    walkBobYawAmount = rh::clamp01(walkBobYawAmount);
    walkBobRollAmount = rh::clamp01(walkBobRollAmount);
    sprintBobYawAmount = rh::clamp01(sprintBobYawAmount);
    sprintBobRollAmount = rh::clamp01(sprintBobRollAmount);
    // Scales the gains in place, so running start() again would shrink them a second time.
    gunBobRoll *= walkBobRollAmount;
    gunBobYaw *= walkBobYawAmount;
}

void GunSway::fixedUpdate() {
    KitPlayer* pp = KitPlayerComponent.get();
    KitWeaponSet* set = pp ? pp->WeaponSetComponent.get() : nullptr;
    // Looked up at each step, since the current weapon can change during play.
    KitWeaponComponent = set ? set->currentWeaponComponent() : nullptr;
    swayVal = (pp && pp->zoomed) ? swayAmount * 0.5f : swayAmount;

    rh::Engine& eng = engine();
    const float ts = eng.timeScale();
    const float dt = eng.deltaTime();
    // A paused game has no step to measure, and dt is a divisor further down.
    if (!(ts > 0 && dt > 0)) return;

    KitWalker* wp = KitWalkerComponent.get();
    Ironsights* sights = IronsightsComponent.get();
    KitWeapon* gp = KitWeaponComponent.get();
    KitHorizontalBob* hp = KitHorizontalBobComponent.get();
    InputControl* inp = InputComponent.get();
    KitCameraControl* cc = KitCameraControlComponent.get();
    KitMouseLook* look = cc ? cc->MouseLookComponent.get() : nullptr;
    rh::GameObject* cam = cameraObj.get();
    rh::GameObject* me = myTransform.get();
    if (!pp || !wp || !sights || !gp || !hp || !inp || !look || !cam || !me) {
        logMissing(1u, "a rig reference (player, walker, ironsights, weapon, bob, input, camera "
                       "control with its look, or cameraObj) is missing, the sway holds still");
        return;
    }
    const KitWeapon& W = *gp;

    // 4. Gains. Bob gains creep between their walking and running bounds.
    if (wp->canRun) {
        // swingAmt is the largest offset allowed, and swingSpeed turns degrees of lag per second
        // into offset. Running uses the smallest values of the three cases.
        swingAmt = swayVal * 0.02f * W.swayAmountUnzoomed;
        swingSpeed = swayVal * 0.000025f * W.swayAmountUnzoomed;
        // The test comes before the addition, so a gain can pass its bound by up to 60 * dt, which
        // is 1.2 at a step of 0.02 s. With both amounts at 1, yaw takes about half a second from
        // -16 to 12.
        if (gunBobYaw < 12 * sprintBobYawAmount) gunBobYaw += 60 * dt;
        if (gunBobRoll < 15 * sprintBobRollAmount) gunBobRoll += 60 * dt;
    } else {
        // The walking bound is negative, so the yaw bob swings the opposite way from the running
        // one.
        if (gunBobYaw > -16 * walkBobYawAmount) gunBobYaw -= 60 * dt;
        if (gunBobRoll > 15 * walkBobRollAmount) gunBobRoll -= 60 * dt;
        // Reloading or a melee swing brings back the unzoomed gains even while zoomed, though
        // swayVal stays halved.
        if (pp->zoomed && !sights->reloading && W.meleeSwingDelay == 0) {
            swingAmt = swayVal * 0.025f * W.swayAmountZoomed;
            swingSpeed = swayVal * 0.0001f * W.swayAmountZoomed;
        } else {
            swingAmt = swayVal * 0.035f * W.swayAmountUnzoomed;
            swingSpeed = swayVal * 0.00015f * W.swayAmountUnzoomed;
        }
    }

    // 5. View angles.
    zAxis1 = cc->transform().localEulerAngles().z;
    zAxis2 = cam->transform().localEulerAngles().z;
    const rh::Vec3 camWorld = cam->transform().eulerAngles();
    targetRotation.x = camWorld.x;
    targetRotation.y = camWorld.y;
    // Restarts from the camera control's roll at each step and moves at most 0.0625 * dt degrees
    // towards cameraObj's, so it stays very close to the former.
    targetRotation.z = rh::moveTowardsAngle(zAxis1, zAxis2, 0.0625f * dt);

    // 6. Sway offsets. Right after a teleport or a snapped view the angle jump is not a turn,
    // so the offsets hold for 0.2 s of real time.
    if (eng.gameTime() > look->playerMovedTime + 0.2 * double(ts)) {
        if (dzAiming) {
            // Here the offsets follow the look input itself and not the turn of the view.
            localRaise = -0.002f * inp->lookY;
            localSide = -0.002f * inp->lookX;
        } else {
            // deltaAngle takes the short way round, so going from 359 to 1 degrees counts as 2 and
            // not -358. targetRotation2 still holds the last step's trailing value.
            localRaise = rh::deltaAngle(targetRotation2.x, targetRotation.x) * swingSpeed / dt;
            localSide = -rh::deltaAngle(targetRotation2.y, targetRotation.y) * swingSpeed / dt;
        }
    }
    // Held offsets are clamped too, so a smaller limit, as when zooming in, takes effect at once.
    sights->side = rh::clamp(localSide, -swingAmt, swingAmt);
    sights->raise = rh::clamp(localRaise, -swingAmt, swingAmt);

    // 7. Trailing angles.
    targetRotation2.x =
        SmoothFollowAngle(targetRotation2.x, targetRotation.x, dampVelocity1, dampSpeed, dt);
    targetRotation2.y =
        SmoothFollowAngle(targetRotation2.y, targetRotation.y, dampVelocity2, dampSpeed, dt);

    // 8. Firing kick.
    zDamp = SmoothFollowAngle(zDamp, W.shooting ? W.randZkick : 0.0f, zDampVel, 0.075f, dt);

    // 9. Orientation.
    const float d = hp->dampOrg;
    tempEulerAngles.x = targetRotation.x;
    tempEulerAngles.y = targetRotation.y + d * gunBobYaw;
    // Roll adds up the firing kick, the view's roll less the bob, and the lean: a leanPos of 1
    // turns the weapon by -10 degrees.
    tempEulerAngles.z = zDamp + (targetRotation.z - d * gunBobRoll) - 10 * wp->leanPos;
    // These are world angles: the view's own pitch and yaw plus the bob. The sway root hangs
    // under the view, which already carries that turn, so set as a local rotation they would
    // turn the weapon twice and push it out of the frame as the player looks around.
    me->transform().setRotation(rh::fromEuler(tempEulerAngles));
}

// Running state such as zDamp and the damping velocities is bound next to the tuning values; the
// object references are not listed here.
void GunSway::bind(rh::Binder<GunSway>& b) {
    b.field("dampSpeed", &GunSway::dampSpeed)
        .field("dampVelocity1", &GunSway::dampVelocity1)
        .field("dampVelocity2", &GunSway::dampVelocity2)
        .field("localSide", &GunSway::localSide)
        .field("localRaise", &GunSway::localRaise)
        .field("swingAmt", &GunSway::swingAmt)
        .field("swingSpeed", &GunSway::swingSpeed)
        .field("zAxis1", &GunSway::zAxis1)
        .field("zAxis2", &GunSway::zAxis2)
        .field("gunBobRoll", &GunSway::gunBobRoll)
        .field("gunBobYaw", &GunSway::gunBobYaw)
        .field("swayAmount", &GunSway::swayAmount)
        .field("swayVal", &GunSway::swayVal)
        .field("walkBobYawAmount", &GunSway::walkBobYawAmount)
        .field("walkBobRollAmount", &GunSway::walkBobRollAmount)
        .field("sprintBobYawAmount", &GunSway::sprintBobYawAmount)
        .field("sprintBobRollAmount", &GunSway::sprintBobRollAmount)
        .field("dzAiming", &GunSway::dzAiming)
        .field("zDampVel", &GunSway::zDampVel)
        .field("zDamp", &GunSway::zDamp);
}
