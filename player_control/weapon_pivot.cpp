/*
 * Each physics step this settles whether free aiming inside the weapon's box is on, then turns the
 * weapon by a yaw and a pitch amount about one pivot point. modeLogic runs first and sets
 * deadzoneLooking, which picks the deadzone path or the neutral path in fixedUpdate. Both paths
 * produce x and y, which are trimmed against the running totals sumX and sumY before the rotation
 * is applied. Yaw goes on this object and pitch on its first child, so start must have found both,
 * along with the player's components. The toggles flip flags that later steps act on, and PlayAnim
 * plays the dip independently of all this.
 */
#include "player_control/weapon_pivot.h"

#include <string>

#include "platform/anim/animation.h"
#include "platform/kit/kit_camera_control.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_set.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "player_control/gun_sway.h"
#include "player_control/input_control.h"
#include "player_control/ironsights.h"
#include "shared/smoothing.h"

namespace {

constexpr const char* kPivotClip = "WeaponPivotVert";

// One bit per kind of problem, so reporting one does not silence the others.
enum MissingBit : uint32_t {
    kMissingRig = 1u << 0,
    kMissingPivot = 1u << 1,
    kMissingAnim = 1u << 2,
    kMissingClip = 1u << 3,
    kMissingCameraControl = 1u << 4,
};

// 0..360 as the engine reports it, folded to the angle that brings it back to 0.
float neutralFrom(float angle) { return angle < 180 ? -angle : 360 - angle; }

}  // namespace

void WeaponPivot::logMissing(uint32_t bit, const char* what) {
    // fixedUpdate can hit the same problem on every step, so a message is written only when
    // first() accepts its bit.
    if (missingLogged_.first(bit)) engine().log().write(std::string("WeaponPivot: ") + what);
}

// Gathers the rig from three places: the parent's sway, the camera control's player and that
// player's own components. A part that isn't found leaves its handle empty instead of stopping
// here; fixedUpdate tests the ones it needs on every step.
void WeaponPivot::start() {
    rh::GameObject* parentObj = gameObject().parent();
    GunSway* sway = parentObj ? parentObj->getComponent<GunSway>() : nullptr;
    GunSwayComponent = sway;
    if (sway) {
        if (rh::GameObject* cam = sway->cameraObj.get())
            KitMouseLookComponent = cam->getComponent<KitMouseLook>();
    }
    KitCameraControl* camControl = nullptr;
    if (rh::Camera* main = rh::Camera::main(engine()))
        camControl = main->gameObject().getComponent<KitCameraControl>();
    // Falls back to a search of the scene when the main camera is absent or carries no control.
    if (!camControl) camControl = engine().findObjectOfType<KitCameraControl>();
    if (camControl) {
        playerObj = camControl->playerObj;
    } else {
        logMissing(kMissingCameraControl, "no KitCameraControl on the main camera");
    }
    if (rh::GameObject* player = playerObj.get()) {
        KitPlayerComponent = player->getComponent<KitPlayer>();
        KitWalkerComponent = player->getComponent<KitWalker>();
        InputComponent = player->getComponent<InputControl>();
    }
    if (KitPlayer* p = KitPlayerComponent.get()) {
        KitWeaponSetComponent = p->WeaponSetComponent;
        IronsightsComponent = rh::Handle<Ironsights>(p->IronsightsComponent.ref());
    }
    PivotAnimComponent = getComponent<rh::Animation>();
    myTransform = &gameObject();
    childTransform = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
    // Remembers the configured sway before sway leading sets it to 0; the other modes put this
    // value back.
    if (sway) swayAmt = sway->swayAmount;
    // With init at its default of false, the deadzone path's entry block is skipped on the first
    // step, so a start in deadzone mode has to tell the look here.
    if (deadzoneLooking) {
        if (KitMouseLook* l = KitMouseLookComponent.get()) l->dzAiming = true;
    }
}

// Clears the alpha in the player's own reticle colour as well as in the image, so the two agree
// even if the image is missing.
void WeaponPivot::hideCrosshair(KitPlayer& p) {
    p.reticleColor.a = 0;
    if (rh::Image* img = p.CrosshairGuiObjComponent.get()) img->color = p.reticleColor;
}

// Updates the mode flags for this step. When sprinting, crawling, climbing or aiming interrupts
// deadzone looking, a matching dz...State flag records that it was on, so that it returns
// afterwards only if it was on before. The order matters: a resume from one cause is checked at
// once against the next, so sprinting that ends in a crawl passes the suspension on instead of
// enabling the mode.
void WeaponPivot::modeLogic(KitPlayer& p, KitWalker& w, const KitWeapon& g,
                            const KitMouseLook& l, const InputControl& in, double t) {
    if (noDeadzoneAiming || l.thirdPerson) {
        deadzoneLooking = false;
        return;
    }
    // a. Toggle; ignored while aiming down the sights.
    if (!p.zoomed && in.deadzonePress) {
        // With deadzone zooming in use, presses alternate between the modes: the first turns
        // looking on and zooming off, the next finds wasDeadzoneZooming still set and brings
        // zooming back.
        if (!deadzoneLooking) {
            deadzoneLooking = true;
            deadzoneZooming = false;
        } else {
            if (wasDeadzoneZooming) {
                deadzoneZooming = true;
                hideCrosshair(p);
            }
            deadzoneLooking = false;
        }
    }
    // With recoveryTime 10 and recoveryTimeAmt 0.3, the weapon counts as recovered after 10.4 on
    // the game clock.
    const bool recovered = t > double(g.recoveryTime) + double(g.recoveryTimeAmt) + 0.1;
    auto crawlCheck = [&] {
        if (w.moving && w.prone) {
            deadzoneLooking = false;
            dzProneState = true;
        }
    };
    auto climbCheck = [&] {
        if (w.climbing) {
            deadzoneLooking = false;
            dzClimbState = true;
        }
    };
    // b, c. Sprint suspends at once and resumes only once the weapon has recovered.
    if (deadzoneLooking && w.sprintActive) {
        deadzoneLooking = false;
        dzSprintState = true;
    }
    if (!w.sprintActive && recovered && dzSprintState) {
        deadzoneLooking = true;
        dzSprintState = false;
        crawlCheck();
    } else if (deadzoneLooking) {
        crawlCheck();
    }
    // d. Crawling.
    const bool crawlOver = (!w.moving && w.prone && recovered) || !w.prone;
    // Lying still ends the crawl only once the weapon has recovered; leaving prone ends it at
    // once.
    if (crawlOver && dzProneState) {
        deadzoneLooking = true;
        dzProneState = false;
        climbCheck();
    } else if (deadzoneLooking) {
        climbCheck();
    }
    // e. Climbing.
    if (!w.climbing && dzClimbState) {
        // Unlike sprinting, climbing needs no recovered weapon before the mode resumes.
        deadzoneLooking = true;
        dzClimbState = false;
    }
    Ironsights* sights = IronsightsComponent.get();
    // f, g. Aiming down the sights.
    if (deadzoneZooming) {
        // Free aim while zoomed is limited to wide enough sights: with maxFreeAimFOV at 15, a
        // zoomFOV of 40 allows it and 10 does not. The result overwrites whatever the checks above
        // decided.
        const bool z = p.zoomed && !g.zoomIsBlock && g.zoomFOV > maxFreeAimFOV;
        deadzoneLooking = z;
        if (sights) sights->dzAiming = z;
        p.dzAiming = z;
        dzZoomState = true;
        wasDeadzoneZooming = true;
    } else {
        if (sights) sights->dzAiming = false;
        p.dzAiming = false;
        if (deadzoneLooking && p.zoomed) {
            deadzoneLooking = false;
            dzAimState = true;
        }
        if (!p.zoomed && dzAimState) {
            // dzZoomState means deadzone zooming has run since this was last cleared. In that case
            // lowering the sights leaves deadzone looking off; otherwise it resumes.
            if (dzZoomState) {
                dzAimState = false;
                dzZoomState = false;
            } else {
                deadzoneLooking = true;
                dzAimState = false;
            }
        }
    }
}

void WeaponPivot::fixedUpdate() {
    KitWeaponSet* set = KitWeaponSetComponent.get();
    // Fetched again on every step because the held weapon can change, and done before the pause
    // test so PlayAnim also sees the current one.
    KitWeaponComponent = set ? set->currentWeaponComponent() : nullptr;

    rh::Engine& eng = engine();
    const float ts = eng.timeScale();
    const float sdt = eng.smoothDeltaTime();
    const float dt = eng.deltaTime();
    if (!(ts > 0 && sdt > 0)) return;

    KitPlayer* pp = KitPlayerComponent.get();
    KitWalker* wp = KitWalkerComponent.get();
    KitWeapon* gp = KitWeaponComponent.get();
    KitMouseLook* lp = KitMouseLookComponent.get();
    InputControl* inp = InputComponent.get();
    GunSway* sway = GunSwayComponent.get();
    rh::GameObject* me = myTransform.get();
    rh::GameObject* child = childTransform.get();
    if (!pp || !wp || !gp || !lp || !inp || !sway || !me || !child) {
        logMissing(kMissingRig,
                   "a rig reference (player, walker, weapon, look, input, gun sway or first "
                   "child) is missing, the pivot holds still");
        return;
    }
    KitPlayer& P = *pp;
    KitWalker& W = *wp;
    KitWeapon& G = *gp;
    KitMouseLook& L = *lp;
    const InputControl& in = *inp;
    rh::Transform& mine = me->transform();
    rh::Transform& pitched = child->transform();

    // Must come before the angles and the branch below, since it decides deadzoneLooking for this
    // same step.
    modeLogic(P, W, G, L, in, eng.gameTime());

    // 4. Angles.
    const float localYaw = mine.localEulerAngles().y;
    const float localPitch = pitched.localEulerAngles().x;
    rotateAmtNeutral.y = neutralFrom(localYaw);
    rotateAmtNeutral.x = neutralFrom(localPitch);
    // While the look is disabled, angleDiff keeps its last value.
    if (L.enabled()) {
        angleDiff = rh::deltaAngle(L.transform().eulerAngles().y, mine.eulerAngles().y);
    }
    // Signed pitch of the child, despite the name: 350 becomes -10, and negative means up.
    cameraParentYaw = localPitch > 180 ? localPitch - 360 : localPitch;

    if (deadzoneLooking && !G.unarmed && !L.thirdPerson) {
        // 6. Deadzone path.
        if (init) {
            L.dzAiming = true;
            sway->swayAmount = swayAmt;
            sway->dzAiming = true;
            init = false;
        }
        // The view itself turns only while the weapon leans on an edge of its box.
        const bool leftEdge = angleDiff < 5 - G.horizontalDZ && in.lookX < 0;
        // With horizontalDZ at 20, the view starts to turn right once the weapon is more than 15
        // degrees off and the look input still pushes right.
        const bool rightEdge = angleDiff > G.horizontalDZ - 5 && in.lookX > 0;
        if (leftEdge || rightEdge) {
            const float r = L.rotationX;
            L.rotationX += in.lookX * L.sensitivityAmt * ts;
            L.horizontalDelta = rh::deltaAngle(r, L.rotationX);
        }
        x = in.lookX * horizontalSpeed;
        if (cameraParentYaw < 5 - G.verticalDZUpper && in.lookY > 0)
            L.rotationY += in.lookY * L.sensitivityAmt * ts;
        if (cameraParentYaw > G.verticalDZLower - 5 && in.lookY < 0)
            L.rotationY += in.lookY * L.sensitivityAmt * ts;
        y = -(in.lookY * verticalSpeed);
    } else {
        // 7. Neutral path.
        if (!init) {
            // Coming out of deadzone aiming while aimed: hand the weapon's offset to the view so
            // the sights stay on what they were on.
            if (P.zoomed) {
                // A weapon pitched to -10 adds 10 to the view's rotationY. The weapon itself then
                // eases back to neutral over the following steps.
                L.rotationY -= cameraParentYaw;
                L.rotationX += localYaw;
            }
            L.dzAiming = false;
            sway->dzAiming = false;
            init = true;
        }
        // Turning about a pivot also shifts positions, so both parts creep back to their local
        // origin, by at most 0.005 units per second.
        mine.setLocalPosition(rh::moveTowards(mine.localPosition(), {0, 0, 0}, 0.005f * sdt));
        pitched.setLocalPosition(rh::moveTowards(pitched.localPosition(), {0, 0, 0}, 0.005f * sdt));
        bool leading = false;
        if (swayLeadingMode) {
            P.raycastCrosshair = swayLeadingFollowCrosshair && !L.thirdPerson;
            if (P.zoomed || W.sprintActive) {
                sway->swayAmount = swayAmt;
            } else {
                leading = true;
            }
        } else {
            P.raycastCrosshair = false;
            sway->swayAmount = swayAmt;
        }
        if (leading) {
            sway->swayAmount = 0;
            // Look input pushes the weapon ahead while the neutral term pulls it back. At the
            // default speeds, a weapon yawed by 10 gives -2, so a lookX of 3 makes the target 1.
            const float tx = in.lookX * swayAmount + rotateAmtNeutral.y * neutralSpeed;
            const float ty = rotateAmtNeutral.x * neutralSpeed - in.lookY * swayAmount;
            x = SmoothFollowAngle(x, rh::deltaAngle(x, tx), velocity2.y, sdt, dt);
            y = SmoothFollowAngle(y, rh::deltaAngle(y, ty), velocity3, sdt, dt);
        } else {
            // Here the target is just a share of the remaining offset, so the weapon slows as it
            // nears straight ahead.
            x = SmoothFollowAngle(x, rotateAmtNeutral.y * neutralSpeed, velocity2.y, sdt, dt);
            y = SmoothFollowAngle(y, rotateAmtNeutral.x * neutralSpeed, velocity3, sdt, dt);
        }
    }

    // 8. Keep inside the weapon's box.
    float s = sumX + x;
    // The turn is shortened so the total lands exactly on the edge: with horizontalDZ 20, sumX 18
    // and x 5, x becomes 2 and sumX 20. The trimmed x is also where the next step's smoothing
    // starts.
    if (s < -G.horizontalDZ) {
        x = -G.horizontalDZ - sumX;
        sumX = -G.horizontalDZ;
    } else if (s > G.horizontalDZ) {
        x = G.horizontalDZ - sumX;
        sumX = G.horizontalDZ;
    } else {
        sumX = s;
    }
    s = sumY + y;
    // The vertical limits are separate, with negative totals upwards.
    if (s < -G.verticalDZUpper) {
        y = -G.verticalDZUpper - sumY;
        sumY = -G.verticalDZUpper;
    } else if (s > G.verticalDZLower) {
        y = G.verticalDZLower - sumY;
        sumY = G.verticalDZLower;
    } else {
        sumY = s;
    }

    // 9. Turn about the pivot.
    rh::GameObject* pv = pivot.get();
    if (!pv) {
        logMissing(kMissingPivot, "no pivot, the weapon is not turned");
        return;
    }
    // Read once so both turns share the same point. The yaw goes first, so mine.right() below is
    // already the yawed axis for the pitch.
    const rh::Vec3 at = pv->transform().position();
    mine.rotateAround(at, mine.up(), x);
    pitched.rotateAround(at, mine.right(), y);
}

void WeaponPivot::PlayAnim() {
    rh::Animation* anim = PivotAnimComponent.get();
    if (!anim) {
        logMissing(kMissingAnim, "no animation player for the pivot dip");
        return;
    }
    rh::AnimationState* st = anim->state(kPivotClip);
    if (!st) {
        logMissing(kMissingClip, "the pivot has no \"WeaponPivotVert\" clip");
        return;
    }
    // Without the rewind, a dip still in progress would not start again from its beginning.
    anim->rewind(kPivotClip);
    const KitWeapon* g = KitWeaponComponent.get();
    // Free aiming down the sights uses a fixed 0.75; otherwise the held weapon sets the speed, or
    // 1 if there is none.
    st->speed = (deadzoneZooming && deadzoneLooking) ? 0.75f : (g ? g->pivotBobSpeed : 1.0f);
    anim->crossFade(kPivotClip, 0.01f);
}

void WeaponPivot::ToggleDeadzoneZooming() {
    if (deadzoneZooming) {
        // Cleared as well, or the next deadzone press that turns looking off would bring zooming
        // back.
        wasDeadzoneZooming = false;
        deadzoneZooming = false;
    } else {
        wasDeadzoneZooming = true;
        deadzoneZooming = true;
        if (KitPlayer* p = KitPlayerComponent.get()) hideCrosshair(*p);
        // Looking stays off until modeLogic finds the player zoomed with a suitable weapon.
        deadzoneLooking = false;
    }
}

void WeaponPivot::ToggleSwayLeadingMode() { swayLeadingMode = !swayLeadingMode; }

// The bound names are separate strings, so renaming a member leaves its bound name unchanged.
void WeaponPivot::bind(rh::Binder<WeaponPivot>& b) {
    b.op("PlayAnim", &WeaponPivot::PlayAnim)
        .op("ToggleDeadzoneZooming", &WeaponPivot::ToggleDeadzoneZooming)
        .op("ToggleSwayLeadingMode", &WeaponPivot::ToggleSwayLeadingMode)
        .field("noDeadzoneAiming", &WeaponPivot::noDeadzoneAiming)
        .field("deadzoneLooking", &WeaponPivot::deadzoneLooking)
        .field("deadzoneZooming", &WeaponPivot::deadzoneZooming)
        .field("swayLeadingMode", &WeaponPivot::swayLeadingMode)
        .field("wasDeadzoneZooming", &WeaponPivot::wasDeadzoneZooming)
        .field("swayLeadingFollowCrosshair", &WeaponPivot::swayLeadingFollowCrosshair)
        .field("verticalSpeed", &WeaponPivot::verticalSpeed)
        .field("horizontalSpeed", &WeaponPivot::horizontalSpeed)
        .field("swayAmount", &WeaponPivot::swayAmount)
        .field("neutralSpeed", &WeaponPivot::neutralSpeed)
        .field("angleDiff", &WeaponPivot::angleDiff)
        .field("cameraParentYaw", &WeaponPivot::cameraParentYaw)
        .field("velocity3", &WeaponPivot::velocity3)
        .field("y", &WeaponPivot::y)
        .field("sumY", &WeaponPivot::sumY)
        .field("x", &WeaponPivot::x)
        .field("sumX", &WeaponPivot::sumX)
        .field("init", &WeaponPivot::init)
        .field("dzSprintState", &WeaponPivot::dzSprintState)
        .field("dzProneState", &WeaponPivot::dzProneState)
        .field("dzClimbState", &WeaponPivot::dzClimbState)
        .field("dzAimState", &WeaponPivot::dzAimState)
        .field("dzZoomState", &WeaponPivot::dzZoomState)
        .field("swayAmt", &WeaponPivot::swayAmt)
        .field("maxFreeAimFOV", &WeaponPivot::maxFreeAimFOV);
}
