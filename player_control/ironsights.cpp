/*
 * Once per physics step this code glides the held weapon toward a target position, eases the
 * camera's field of view and feeds bob amounts and speeds to the kit. start caches the rig's
 * components, and fixedUpdate picks up the current gun from the weapon set. Each step first moves
 * toward the targets left by the step before, then computes new ones, so a new target shows one
 * step later. aimDecision picks between aimPose and the hip pose, which share the bob amounts and
 * the sights sound flag. A frozen clock or an incomplete rig ends the step before anything moves.
 */
#include "player_control/ironsights.h"

#include <cmath>
#include <string>

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/kit_horizontal_bob.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_vertical_bob.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_set.h"
#include "platform/render/camera.h"
#include "player_control/input_control.h"
#include "player_control/weapon_pivot.h"
#include "shared/smoothing.h"

namespace {

// Below this the game counts as paused: the pause and level-end dialogs run at 1e-7.
constexpr float kFrozen = 0.00001f;

// Each kind of missing reference has its own bit, so reporting one does not silence another. A new
// kind needs an unused bit.
enum MissingBit : uint32_t {
    kMissingRig = 1u << 0,
    kMissingGun = 1u << 1,
    kMissingAnim = 1u << 2,
    kMissingClip = 1u << 3,
    kMissingCamera = 1u << 4,
    kMissingPivot = 1u << 5,
    kMissingSource = 1u << 6,
    kMissingPlayerObj = 1u << 7,
};

// An empty handle and an object without the component both give null, so callers have a single
// case to test.
template <class T>
T* componentOn(const rh::Handle<rh::GameObject>& obj) {
    rh::GameObject* o = obj.get();
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

// The bit is checked before the text is built, because fixedUpdate would otherwise report the same
// gap again on every physics step.
void Ironsights::logMissing(uint32_t bit, const char* what) {
    if (missingLogged_.first(bit)) engine().log().write(std::string("Ironsights: ") + what);
}

// The lookups run once, so CameraObj, weaponObj and playerObj must be set by now. The weapon
// component, gunObj and gun are not looked up here; fixedUpdate takes them from the weapon set.
void Ironsights::start() {
    KitMouseLookComponent = componentOn<KitMouseLook>(CameraObj);
    KitWeaponSetComponent = componentOn<KitWeaponSet>(weaponObj);
    KitWalkerComponent = componentOn<KitWalker>(playerObj);
    KitVerticalBobComponent = componentOn<KitVerticalBob>(playerObj);
    KitHorizontalBobComponent = componentOn<KitHorizontalBob>(playerObj);
    KitPlayerComponent = componentOn<KitPlayer>(playerObj);
    InputComponent = componentOn<InputControl>(playerObj);
    // The pivot comes through the player component. Without a player the handle is not filled
    // here, and an empty one stops fixedUpdate at its rig check.
    if (KitPlayer* p = KitPlayerComponent.get()) WeaponPivotComponent = rh::Handle<WeaponPivot>(p->WeaponPivotComponent.ref());
    if (rh::GameObject* player = playerObj.get()) {
        // A source of its own lets playSights change clip, volume and pitch without disturbing
        // other sources on the player.
        rh::AudioSource& src = player->addComponent<rh::AudioSource>();
        src.spatialBlend = 0;
        src.playOnAwake = false;
        aSource = &src;
    } else {
        logMissing(kMissingPlayerObj, "playerObj is not set, the sights sounds are off");
    }
}

// Steps are scaled by the smoothed frame time: at 0.02 the two bob amounts get a step of 0.01 and
// the three angles 0.015. Row order and output method belong together: rows listing the vertical
// amount first go out through directOutput, rows listing the horizontal one first through
// swappedOutput. Mixing them would exchange the two axes.
void Ironsights::followRow(const BobRow& row, float sdt) {
    GBamt = StepToward(GBamt, row.gb, 0.5f * sdt);
    HBamt = StepToward(HBamt, row.hb, 0.5f * sdt);
    HPamt = StepToward(HPamt, row.hp, 0.75f * sdt);
    HRamt = StepToward(HRamt, row.hr, 0.75f * sdt);
    HYamt = StepToward(HYamt, row.hy, 0.75f * sdt);
}

// The rates are higher than in followRow, 1 against 0.5 for bob and 2 against 0.75 for angles, so
// step motion fades quickly once the feet leave the ground.
void Ironsights::followAirborne(float sdt) {
    GBamt = StepToward(GBamt, 0, sdt);
    HBamt = StepToward(HBamt, 0, sdt);
    HRamt = StepToward(HRamt, 0, 2 * sdt);
    HYamt = StepToward(HYamt, 0, 2 * sdt);
    HPamt = StepToward(HPamt, 0, 2 * sdt);
}

// Used for walking, crouching and crawling, and also in the air when not sprinting. Here GBamt
// drives the vertical bob and HBamt the horizontal one.
void Ironsights::directOutput(KitVerticalBob& v, KitHorizontalBob& h, float amountScale) const {
    v.bobbingAmount = amountScale * GBamt;
    h.bobbingAmount = amountScale * HBamt;
    v.rollingAmount = amountScale * HRamt;
    v.yawingAmount = amountScale * HYamt;
    v.pitchingAmount = amountScale * HPamt;
}

// The counterpart for aiming and sprinting, with GBamt and HBamt exchanged. The three angles go
// out the same way in both methods.
void Ironsights::swappedOutput(KitVerticalBob& v, KitHorizontalBob& h, float amountScale) const {
    v.bobbingAmount = amountScale * HBamt;
    h.bobbingAmount = amountScale * GBamt;
    v.rollingAmount = amountScale * HRamt;
    v.yawingAmount = amountScale * HYamt;
    v.pitchingAmount = amountScale * HPamt;
}

// The glide starts from the camera's actual field of view, not from the stored newFov, so a value
// set elsewhere is taken up smoothly. It aims at the nextFov of the previous step, since the
// stance and aim code runs later.
void Ironsights::updateFov(float dt) {
    rh::Camera* cam = componentOn<rh::Camera>(CameraObj);
    if (!cam) cam = rh::Camera::main(engine());
    if (!cam) {
        logMissing(kMissingCamera, "no main camera, the field of view is left alone");
        return;
    }
    const float before = cam->fieldOfView;
    newFov = SmoothFollow(before, nextFov, dampFOV, FovSmoothSpeed, dt);
    // The weapon camera follows the main one a step late; it is optional.
    if (rh::Camera* weapCam = WeapCameraObj.get()) weapCam->fieldOfView = before - weaponCamFovDiff;
    cam->fieldOfView = newFov;
}

void Ironsights::playSights(const std::shared_ptr<const rh::AudioClip>& clip) {
    rh::AudioSource* src = aSource.get();
    if (!src) {
        logMissing(kMissingSource, "no audio source for the sights sounds");
        return;
    }
    src->clip = clip;
    src->volume = 1;
    // The pitch follows slow motion: at a time scale of 0.5 the clip plays at half pitch.
    src->pitch = engine().timeScale();
    src->play();
}

// Shared by the hip pose and deadzone aiming; the caller sets nextPosZ itself. The last term is
// the bob, where sprintBobAmtX and sprintBobAmtY are divisors, so they must be computed earlier in
// the step and a smaller one gives a wider swing.
void Ironsights::hipTargetsXY(const KitWalker& w, const KitWeapon& g, const KitHorizontalBob& h,
                              const KitVerticalBob& v, float bobScale) {
    nextPosX = side + idleX + gunPosSide + sideMove + horizontalGunPosAmt + w.leanAmt / 60 +
               w.inputX * 0.1f * strafeSideAmt +
               bobDir * gunRunSide * bobScale * (h.translateChange / sprintBobAmtX) * proneSwayX;
    nextPosY = raise + idleY + bobMove + climbMove + switchMove + jumpAmt + jumpmove + gunPosUp +
               g.weaponUnzoomYPosition +
               bobDir * gunRunUp * bobScale * (v.translateChange / sprintBobAmtY) * proneSwayY;
}

// Each test can only veto, so all of them must pass. A possible backstab counts as aiming even
// without zoom, as long as the gun is not shooting. The limit of 0.35 on gunAnimTime keeps the
// weapon at the hip until the sprint clip has mostly wound back.
bool Ironsights::aimDecision(const KitPlayer& p, const KitWeapon& g, const KitWeaponSet& s,
                             double t) const {
    if (!(p.zoomed || (p.canBackstab && !g.shooting))) return false;
    if (!(p.hitPoints > 1)) return false;
    if (!(t > double(s.switchTime) + double(g.readyTime))) return false;
    if (reloading) return false;
    if (!(gunAnimTime < 0.35f)) return false;
    if (s.currentWeapon == 0) return false;
    // A weapon that blocks instead of zooming leaves the pose while it strikes: with a start at 10
    // and a fireRate of 0.5 it may return after 10.5, unless shootFromBlock allows striking from
    // the block.
    if (!p.canBackstab && g.zoomIsBlock) {
        if (!(t > double(g.shootStartTime) + double(g.fireRate) || g.shootFromBlock)) return false;
    }
    // This is tested besides the reloading flag, so the pose also waits out the stored reload
    // length when the flag is already clear.
    return t > double(g.reloadLastStartTime) + double(g.reloadLastTime);
}

void Ironsights::aimPose(KitPlayer& p, KitWalker& w, KitWeapon& g, KitHorizontalBob& h,
                         KitVerticalBob& v, KitMouseLook& l, float dt, float sdt, float bobScale,
                         float amountScale) {
    // Deadzone aiming keeps the weapon in its hip position and changes only the field of view and
    // strafe amount. It also leaves zoomSfxState alone, so it plays no sights sound.
    if (dzAiming) {
        strafeSideAmt = StepToward(strafeSideAmt, g.strafeSideUnzoom, 16 * dt);
        hipTargetsXY(w, g, h, v, bobScale);
        nextPosZ = g.weaponUnzoomZPosition + gunPosBack;
        nextFov = g.zoomFOVDz;
    } else {
        strafeSideAmt = StepToward(strafeSideAmt, g.strafeSideZoom, 16 * dt);
        const float px = p.canBackstab ? g.weaponBackstabXPosition : g.weaponZoomXPosition;
        const float py = p.canBackstab ? g.weaponBackstabYPosition : g.weaponZoomYPosition;
        const float pz = p.canBackstab ? g.weaponBackstabZPosition : g.weaponZoomZPosition;
        // Compared with the hip target, the lean, sideMove, horizontalGunPosAmt and crawling sway
        // are left out and side counts only two thirds, which holds the weapon closer to the sight
        // line.
        nextPosX = gunPosSide + idleX + px + side / 1.5f + w.inputX * 0.1f * strafeSideAmt +
                   bobDir * gunRunSide * bobScale * (h.translateChange / sprintBobAmtX);
        nextPosY = idleY + py + raise / 1.5f + bobMove + switchMove + climbMove + jumpAmt +
                   jumpmove + gunPosUp +
                   bobDir * gunRunUp * bobScale * (v.translateChange / sprintBobAmtY);
        nextPosZ = pz + gunPosBack;
        nextFov = g.zoomFOV;
        // The flag is true while the raise sound is still due. Clearing it makes the sound play
        // once per aim; the hip pose sets it again after the lowering sound.
        if (zoomSfxState && g.meleeSwingDelay == 0 && !g.unarmed) {
            playSights(sightsUpSnd);
            zoomSfxState = false;
        }
    }
    FovSmoothSpeed = 0.09f;
    yDampSpeed = 0.09f;
    zDampSpeed = 0.15f;

    // A backstab only shifts the pose. Returning here leaves walker speed, mouse sensitivity and
    // bob speeds as they were, and the bob amounts hold their last values.
    if (p.canBackstab) {
        swappedOutput(v, h, amountScale);
        return;
    }
    w.zoomSpeed = true;
    // The product starts from the base sensitivity each time, so repeated steps do not compound: 4
    // with a zoomSensitivity of 0.5 stays at 2.
    if (!g.zoomIsBlock) l.sensitivityAmt = l.sensitivity * g.zoomSensitivity;
    followRow({ZoomHorizontalBobAmount, ZoomVerticalBobAmount, ZoomBobPitchAmount,
               ZoomBobRollAmount, ZoomBobYawAmount},
              sdt);
    v.bobbingSpeed = ZoomBobSpeed * (w.swimming ? 0.5f : 1.0f);
    h.bobbingSpeed = ZoomBobSpeed * 0.5f * (w.swimming ? 0.25f : 1.0f);
    swappedOutput(v, h, amountScale);
}

// Aiming and sprinting each return early once their outputs are written. Work that has to happen
// on every active step therefore belongs before step 15.
void Ironsights::fixedUpdate() {
    rh::Engine& eng = engine();
    const float dt = eng.deltaTime();
    const float sdt = eng.smoothDeltaTime();
    // Besides the pause, this protects the later division by sdt in bobScale.
    if (eng.timeScale() <= kFrozen || dt <= kFrozen || sdt <= kFrozen) return;

    KitWalker* wp = KitWalkerComponent.get();
    KitPlayer* pp = KitPlayerComponent.get();
    KitWeaponSet* sp = KitWeaponSetComponent.get();
    // Follow the weapon set: after a switch the view drives the gun now held, not the first one.
    if (sp) {
        // This runs before the rig check, so a switch registers even while another part is
        // missing. gunObj supplies the animation and gun the transform to place, so both must
        // change together. With no held weapon the previous one stays.
        KitWeapon* held = sp->currentWeaponComponent();
        if (held && held != KitWeaponComponent.get()) {
            KitWeaponComponent = held;
            gunObj = &held->gameObject();
            gun = &held->gameObject();
        }
    }
    KitWeapon* gp = KitWeaponComponent.get();
    KitHorizontalBob* hp = KitHorizontalBobComponent.get();
    KitVerticalBob* vp = KitVerticalBobComponent.get();
    KitMouseLook* lp = KitMouseLookComponent.get();
    InputControl* inp = InputComponent.get();
    WeaponPivot* pivotComp = WeaponPivotComponent.get();
    if (!wp || !pp || !gp || !sp || !hp || !vp || !lp || !inp || !pivotComp) {
        logMissing(kMissingRig,
                   "a rig reference (walker, player, weapon, weapon set, bobs, look, input or "
                   "pivot) is missing, the weapon view holds still");
        return;
    }
    KitWalker& W = *wp;
    KitPlayer& P = *pp;
    KitWeapon& G = *gp;
    KitWeaponSet& S = *sp;
    KitHorizontalBob& H = *hp;
    KitVerticalBob& V = *vp;
    KitMouseLook& L = *lp;
    const double t = eng.gameTime();

    // 2. The held weapon can change between steps.
    rh::GameObject* gunObject = gunObj.get();
    rh::Animation* anim = gunAnim_.on(gunObject);
    GunAnimationComponent = anim;

    // 3. Right after the kit moved the player or snapped the view a glide would show the
    // weapon swimming across the screen, so it lands on its target instead.
    if (L.playerMovedTime + 0.1 < t || W.moving) {
        // X and Y share yDampSpeed, while Z and the recoil have their own rates. The velocities in
        // dampVel and recZDamp carry over between steps.
        newPosX = SmoothFollow(newPosX, nextPosX, dampVel.x, yDampSpeed, dt);
        newPosY = SmoothFollow(newPosY, nextPosY, dampVel.y, yDampSpeed, dt);
        newPosZ = SmoothFollow(newPosZ, nextPosZ, dampVel.z, zDampSpeed, dt);
        zPosRec = SmoothFollow(zPosRec, zPosRecNext, recZDamp, 0.25f, dt);
    } else {
        // This applies only to a player standing still: with playerMovedTime at 5.0 the weapon
        // lands directly on its target up to 5.1 and glides afterwards.
        newPosX = nextPosX;
        newPosY = nextPosY;
        newPosZ = nextPosZ;
        zPosRec = zPosRecNext;
    }

    // 4.
    updateFov(dt);

    // 5.
    rememberedInputX_ = W.inputX;
    rememberedInputY_ = W.inputY;

    // 6. Recoil.
    if (t < double(G.shootStartTime) + 0.1) {
        // The kick lasts 0.1 seconds from the shot, so a shot at 10.0 holds this target until
        // 10.1.
        zPosRecNext = P.zoomed ? G.kickBackAmtZoom : G.kickBackAmtUnzoom;
    } else {
        zPosRecNext = G.pullBackAmt == 0 ? 0.0f : G.pullBackAmt * G.fireHoldMult;
    }

    // 7. Stance offsets.
    const bool low = W.crouched || W.midPos < 0.85f * W.standingCamHeight;
    if (W.moving) {
        idleX = idleY = 0;
        // There are two ways in: a full standing sprint, or moving while not risen from prone, so
        // crawling uses the sprint pose too. Falling 0.75 or more, zooming or jumping rules out
        // both.
        const bool sprintPose =
            ((W.sprintActive && !W.crouched && !W.cancelSprint &&
              W.midPos >= W.standingCamHeight && W.proneRisen) ||
             (!reloading && !W.proneRisen && !W.crouched && (W.prone || W.sprintActive))) &&
            W.fallingDistance < 0.75f && !P.zoomed && !W.jumping;
        if (sprintPose) {
            sprintBob = 128;
            // A cancelled sprint gets here only through the crawling half of sprintPose, and a
            // reload only through the standing half. Both use a neutral pose without the sprint
            // offset.
            if (W.cancelSprint || (reloading && !W.sprintReload)) {
                gunRunSide = gunRunUp = 1;
                nextFov = defaultFov;
                bobMove = -0.01f;
                if (!W.prone) switchMove = 0;
            } else {
                const bool forward = (W.inputY != 0 && W.forwardSprintOnly) ||
                                     (!W.forwardSprintOnly && W.moving);
                nextFov = (forward && !W.prone) ? sprintFov : defaultFov;
                if (reloading) {
                    gunRunSide = gunRunUp = 1;
                    // As a divisor, 216 instead of 128 cuts the swing to about 0.59 of the sprint
                    // value while the hands are busy.
                    sprintBob = 216;
                    bobMove = sideMove = 0;
                    weaponSprintXPositionAmt = StepToward(weaponSprintXPositionAmt, 0, 16 * dt);
                    horizontalGunPosAmt = G.weaponUnzoomXPosition + weaponSprintXPositionAmt;
                } else {
                    weaponSprintXPositionAmt =
                        StepToward(weaponSprintXPositionAmt, G.weaponSprintXPosition, 16 * dt);
                    horizontalGunPosAmt = G.weaponUnzoomXPosition + weaponSprintXPositionAmt;
                    gunRunSide = 2;
                    // The upward swing builds at 0.25 per second, so going from 1 to 1.4 takes
                    // about 1.6 seconds of sprinting.
                    if (gunRunUp < 1.4f) gunRunUp += 0.25f * dt;
                    sideMove = 0;
                    bobMove = gunup + G.weaponSprintYPosition;
                }
            }
        } else {
            gunRunSide = gunRunUp = 1;
            weaponSprintXPositionAmt = StepToward(weaponSprintXPositionAmt, 0, 16 * dt);
            horizontalGunPosAmt = G.weaponUnzoomXPosition + weaponSprintXPositionAmt;
            nextFov = defaultFov;
            if (reloading) {
                bobMove = sideMove = 0;
                sprintBob = 216;
            } else if (P.zoomed && G.meleeSwingDelay == 0) {
                sprintBob = 96;
                bobMove = 0;
            } else {
                sprintBob = 216;
                bobMove = low ? -0.01f : -0.008f;
                sideMove = low ? -0.0125f : 0.0f;
            }
        }
    } else {
        nextFov = defaultFov;
        horizontalGunPosAmt = G.weaponUnzoomXPosition;
        // No floor on purpose: the walk branch steps it back to 0 the moment the player moves.
        if (weaponSprintXPositionAmt > 0) weaponSprintXPositionAmt -= 0.25f * dt;
        sprintBob = 96;
        if (reloading || !low || P.zoomed) {
            bobMove = sideMove = 0;
        } else {
            bobMove = -0.005f;
            sideMove = -0.0125f;
        }
        // Zoom is tested before swimming, so aiming in water uses the steadier zoom sway.
        float k = 0.0012f;
        float a = G.idleSwayAmt;
        if (P.zoomed && G.meleeSwingDelay == 0) {
            k = 0.0005f;
            a = G.zoomIdleSwayAmt;
        } else if (W.swimming) {
            k = 0.003f;
            a = G.swimIdleSwayAmt;
        }
        // The two frequencies differ so that the weapon wanders instead of sliding along one line;
        // the pattern repeats after about 25 seconds. Moving sets both offsets to 0.
        idleX = static_cast<float>(std::sin(1.25 * t)) * k * a;
        idleY = static_cast<float>(std::sin(1.5 * t)) * k * a;
    }

    // 8. Bob sign and divisors.
    bobDir = H.waveslice == 0 ? -1.0f : 1.0f;
    // The choice follows canRun, not an actual sprint. A larger amount means a smaller divisor and
    // a wider swing: 128 with an amount of 2 gives 64.
    const float ax = W.canRun ? G.sprintBobAmountX : G.walkBobAmountX;
    const float ay = W.canRun ? G.sprintBobAmountY : G.walkBobAmountY;
    sprintBobAmtX = sprintBob / ax;
    sprintBobAmtY = sprintBob / ay;

    // 9. Crawling sway.
    if (W.allowProne && W.midPos <= W.crouchingCamHeight && W.prone && W.moving) {
        proneSwayX = G.PistolSprintAnim ? 1.5f : 3.5f;
        proneSwayY = G.PistolSprintAnim ? 2.5f : 4.5f;
    } else {
        proneSwayX = proneSwayY = 1;
    }

    // 10, 11. Place the weapon and level its parent.
    rh::GameObject* gunObject2 = gun.get();
    if (!gunObject2) {
        logMissing(kMissingGun, "no gun transform, the weapon is not placed");
    } else {
        rh::Transform& gt = gunObject2->transform();
        // Recoil is added only on placement, so it never feeds back into the eased newPosZ.
        gt.setLocalPosition({newPosX, newPosY, newPosZ + zPosRec});
        if (rh::Transform* r = gt.parent()) {
            const float px = r->localEulerAngles().x;
            // Turns the 0 to 360 angle into the signed turn that would level it: 10 gives -10, and
            // 350 gives 10.
            rotateAmtNeutral = px < 180 ? -px : 360 - px;
            // rotateAround below can shift the parent as well as turn it, so this draws it slowly
            // back to its origin, by 0.0001 per step at an sdt of 0.02.
            r->setLocalPosition(rh::moveTowards(r->localPosition(), {0, 0, 0}, 0.005f * sdt));
            pivotBobAmt = (!P.zoomed || pivotComp->deadzoneZooming) ? G.pivotBob : 0.0f;
            // Only a fifth of the tilt is the goal in each step: a pitch of 10 asks for -2 before
            // the mouse offset is subtracted. The next step reads the new angle, so the correction
            // shrinks as the parent levels out.
            pivotAmt = SmoothFollowAngle(pivotAmt,
                                         0.2f * rotateAmtNeutral -
                                             pivotComp->mouseOffsetTarg.x * pivotBobAmt,
                                         dampVel2, sdt, dt);
            if (rh::GameObject* pv = pivot.get()) {
                r->rotateAround(pv->transform().position(), r->right(), pivotAmt);
            } else {
                logMissing(kMissingPivot, "no pivot, the weapon's parent is not levelled");
            }
        }
    }

    // 12. Jump offset.
    jumpmove = 0;
    if (W.jumping || W.fallingDistance > 1.25f) {
        if (P.zoomed) {
            jumpmove = -0.01f;
        } else {
            // An airTime of 3.0 lifts the weapon until 3.175 and then lowers it. Step 12 has to
            // come before the poses, which add jumpmove to their Y target.
            jumpmove = t < double(W.airTime) + 0.175 ? 0.015f : -0.025f;
        }
    }

    // 13.
    const float amountScale = 100 * sdt;
    // The two factors run in opposite directions: at an sdt of 0.02 amountScale is 2 and bobScale
    // 6, at 0.01 they are 1 and 12.
    const float bobScale = 0.12f / sdt;

    // 14. Sprint animation progress; without it the aim test sees the last known value.
    const char* clipName = (G.PistolSprintAnim && W.canRun) ? "PistolSprinting" : "RifleSprinting";
    if (!anim) {
        logMissing(kMissingAnim, "the held weapon has no animation player");
    } else if (const rh::AnimationState* st = anim->state(clipName)) {
        // Read just before step 15 because aimDecision tests it in the same step; at 0.4 the
        // weapon still may not aim.
        gunAnimTime = st->normalizedTime();
    } else {
        logMissing(kMissingClip, "the held weapon lacks its sprint clip");
    }

    // 15. Aim.
    if (aimDecision(P, G, S, t)) {
        aimPose(P, W, G, H, V, L, dt, sdt, bobScale, amountScale);
        return;
    }

    // 16. Hip pose.
    FovSmoothSpeed = 0.18f;
    yDampSpeed = S.switching ? 0.2f : 0.18f;
    zDampSpeed = 0.1f;
    hipTargetsXY(W, G, H, V, bobScale);
    nextPosZ = gunPosBack + G.weaponUnzoomZPosition;
    if (!W.prone) nextPosZ += bobScale * H.translateChange * bobDir * 0.003f * G.zBobWalk;
    W.zoomSpeed = false;
    // During a melee swing or while unarmed the flag stays false, so the lowering sound is
    // postponed to a later step, not dropped.
    if (!zoomSfxState && G.meleeSwingDelay == 0 && !G.unarmed) {
        playSights(sightsDownSnd);
        zoomSfxState = true;
    }
    L.sensitivityAmt = L.sensitivity;

    // 17. Hip bob.
    const float rx = rememberedInputX_;
    const float ry = rememberedInputY_;
    // With forwardSprintOnly, sideways input needs a forward or backward part of at least 0.75: an
    // input of (1, 0.5) gets the walking bob, (1, 0.8) the sprinting one. Holding fire also ends
    // the sprint bob.
    const bool sprintBobOn = W.sprintActive &&
                             !(W.forwardSprintOnly && rx != 0 && std::fabs(ry) < 0.75f) &&
                             (ry != 0 || (!W.forwardSprintOnly && W.moving)) && !W.cancelSprint &&
                             !W.crouched && !W.prone && W.midPos >= W.standingCamHeight &&
                             !P.zoomed && !inp->fireHold;
    if (sprintBobOn) {
        strafeSideAmt = StepToward(strafeSideAmt, reloading ? 0.0f : G.strafeSideSprint, 16 * dt);
        if (W.grounded) {
            followRow({SprintHorizontalBobAmount, SprintVerticalBobAmount, SprintBobPitchAmount,
                       SprintBobRollAmount, SprintBobYawAmount},
                      sdt);
        } else {
            followAirborne(sdt);
        }
        V.bobbingSpeed = SprintBobSpeed;
        H.bobbingSpeed = SprintBobSpeed * 0.5f;
        swappedOutput(V, H, amountScale);
        // Replaces the hip Z target set in step 16. During a reload that hip target stays, so the
        // weapon is not pushed into its sprint position.
        if (!reloading) {
            nextPosZ = gunPosBack + G.weaponSprintZPosition +
                       bobScale * H.translateChange * bobDir * 0.003f * G.zBobSprint;
        }
        return;
    }

    strafeSideAmt = StepToward(strafeSideAmt, reloading ? 0.0f : G.strafeSideUnzoom, 16 * dt);
    if (W.grounded) {
        if (!W.crouched && !W.prone && W.midPos >= W.standingCamHeight) {
            followRow({WalkVerticalBobAmount, WalkHorizontalBobAmount, WalkBobPitchAmount,
                       WalkBobRollAmount * (W.swimming ? 2.0f : 1.0f), WalkBobYawAmount},
                      sdt);
            // Swimming slows the vertical bob to half and the horizontal one to a quarter: a
            // WalkBobSpeed of 8 gives 8 and 4 on land, 4 and 1 in water.
            V.bobbingSpeed = WalkBobSpeed * (W.swimming ? 0.5f : 1.0f);
            H.bobbingSpeed = WalkBobSpeed * 0.5f * (W.swimming ? 0.25f : 1.0f);
        } else if (W.crouched) {
            followRow({CrouchVerticalBobAmount, CrouchHorizontalBobAmount, CrouchBobPitchAmount,
                       CrouchBobRollAmount, CrouchBobYawAmount},
                      sdt);
            V.bobbingSpeed = CrouchBobSpeed;
            H.bobbingSpeed = CrouchBobSpeed * 0.5f;
        } else if (W.prone) {
            followRow({ProneVerticalBobAmount, ProneHorizontalBobAmount, ProneBobPitchAmount,
                       ProneBobRollAmount, ProneBobYawAmount},
                      sdt);
            V.bobbingSpeed = ProneBobSpeed;
            H.bobbingSpeed = ProneBobSpeed * 0.5f;
        }
        // Otherwise the camera is between stances: amounts and speeds hold until it settles.
    } else {
        // Only the amounts fade in the air; the bob speeds keep their last values.
        followAirborne(sdt);
    }
    directOutput(V, H, amountScale);
}

// Each string is the key for the member of the same name, so renaming a member here without its
// key, or the reverse, breaks that match. Object handles such as CameraObj, playerObj and pivot
// are not bound here and have to be set another way.
void Ironsights::bind(rh::Binder<Ironsights>& b) {
    b.enumField("zoomMode", &Ironsights::zoomMode, enumNames<Ironsights::zoomType>())
        .field("nextPosX", &Ironsights::nextPosX)
        .field("nextPosY", &Ironsights::nextPosY)
        .field("nextPosZ", &Ironsights::nextPosZ)
        .field("zPosRecNext", &Ironsights::zPosRecNext)
        .field("newPosX", &Ironsights::newPosX)
        .field("newPosY", &Ironsights::newPosY)
        .field("newPosZ", &Ironsights::newPosZ)
        .field("zPosRec", &Ironsights::zPosRec)
        .field("recZDamp", &Ironsights::recZDamp)
        .field("defaultFov", &Ironsights::defaultFov)
        .field("sprintFov", &Ironsights::sprintFov)
        .field("weaponCamFovDiff", &Ironsights::weaponCamFovDiff)
        .field("nextFov", &Ironsights::nextFov)
        .field("newFov", &Ironsights::newFov)
        .field("FovSmoothSpeed", &Ironsights::FovSmoothSpeed)
        .field("dampFOV", &Ironsights::dampFOV)
        .field("dzAiming", &Ironsights::dzAiming)
        .field("zoomSfxState", &Ironsights::zoomSfxState)
        .field("reloading", &Ironsights::reloading)
        .field("sprintStrafeRoll", &Ironsights::sprintStrafeRoll)
        .field("walkStrafeRoll", &Ironsights::walkStrafeRoll)
        .field("lookRoll", &Ironsights::lookRoll)
        .field("btLookRoll", &Ironsights::btLookRoll)
        .field("swimLookRoll", &Ironsights::swimLookRoll)
        .field("rollReturnSpeed", &Ironsights::rollReturnSpeed)
        .field("rollReturnSpeedSwim", &Ironsights::rollReturnSpeedSwim)
        .field("idleBobAmt", &Ironsights::idleBobAmt)
        .field("swimBobAmt", &Ironsights::swimBobAmt)
        .field("strafeSideAmt", &Ironsights::strafeSideAmt)
        .field("pivotBobAmt", &Ironsights::pivotBobAmt)
        .field("WalkHorizontalBobAmount", &Ironsights::WalkHorizontalBobAmount)
        .field("WalkVerticalBobAmount", &Ironsights::WalkVerticalBobAmount)
        .field("WalkBobPitchAmount", &Ironsights::WalkBobPitchAmount)
        .field("WalkBobRollAmount", &Ironsights::WalkBobRollAmount)
        .field("WalkBobYawAmount", &Ironsights::WalkBobYawAmount)
        .field("WalkBobSpeed", &Ironsights::WalkBobSpeed)
        .field("CrouchHorizontalBobAmount", &Ironsights::CrouchHorizontalBobAmount)
        .field("CrouchVerticalBobAmount", &Ironsights::CrouchVerticalBobAmount)
        .field("CrouchBobPitchAmount", &Ironsights::CrouchBobPitchAmount)
        .field("CrouchBobRollAmount", &Ironsights::CrouchBobRollAmount)
        .field("CrouchBobYawAmount", &Ironsights::CrouchBobYawAmount)
        .field("CrouchBobSpeed", &Ironsights::CrouchBobSpeed)
        .field("ProneHorizontalBobAmount", &Ironsights::ProneHorizontalBobAmount)
        .field("ProneVerticalBobAmount", &Ironsights::ProneVerticalBobAmount)
        .field("ProneBobPitchAmount", &Ironsights::ProneBobPitchAmount)
        .field("ProneBobRollAmount", &Ironsights::ProneBobRollAmount)
        .field("ProneBobYawAmount", &Ironsights::ProneBobYawAmount)
        .field("ProneBobSpeed", &Ironsights::ProneBobSpeed)
        .field("ZoomHorizontalBobAmount", &Ironsights::ZoomHorizontalBobAmount)
        .field("ZoomVerticalBobAmount", &Ironsights::ZoomVerticalBobAmount)
        .field("ZoomBobPitchAmount", &Ironsights::ZoomBobPitchAmount)
        .field("ZoomBobRollAmount", &Ironsights::ZoomBobRollAmount)
        .field("ZoomBobYawAmount", &Ironsights::ZoomBobYawAmount)
        .field("ZoomBobSpeed", &Ironsights::ZoomBobSpeed)
        .field("SprintHorizontalBobAmount", &Ironsights::SprintHorizontalBobAmount)
        .field("SprintVerticalBobAmount", &Ironsights::SprintVerticalBobAmount)
        .field("SprintBobPitchAmount", &Ironsights::SprintBobPitchAmount)
        .field("SprintBobRollAmount", &Ironsights::SprintBobRollAmount)
        .field("SprintBobYawAmount", &Ironsights::SprintBobYawAmount)
        .field("SprintBobSpeed", &Ironsights::SprintBobSpeed)
        .field("horizontalGunPosAmt", &Ironsights::horizontalGunPosAmt)
        .field("weaponSprintXPositionAmt", &Ironsights::weaponSprintXPositionAmt)
        .field("HBamt", &Ironsights::HBamt)
        .field("HRamt", &Ironsights::HRamt)
        .field("HYamt", &Ironsights::HYamt)
        .field("HPamt", &Ironsights::HPamt)
        .field("GBamt", &Ironsights::GBamt)
        .field("gunup", &Ironsights::gunup)
        .field("gunRunSide", &Ironsights::gunRunSide)
        .field("gunRunUp", &Ironsights::gunRunUp)
        .field("sprintBob", &Ironsights::sprintBob)
        .field("sprintBobAmtX", &Ironsights::sprintBobAmtX)
        .field("sprintBobAmtY", &Ironsights::sprintBobAmtY)
        .field("yDampSpeed", &Ironsights::yDampSpeed)
        .field("zDampSpeed", &Ironsights::zDampSpeed)
        .field("bobDir", &Ironsights::bobDir)
        .field("bobMove", &Ironsights::bobMove)
        .field("sideMove", &Ironsights::sideMove)
        .field("switchMove", &Ironsights::switchMove)
        .field("climbMove", &Ironsights::climbMove)
        .field("jumpmove", &Ironsights::jumpmove)
        .field("jumpAmt", &Ironsights::jumpAmt)
        .field("idleX", &Ironsights::idleX)
        .field("idleY", &Ironsights::idleY)
        .field("side", &Ironsights::side)
        .field("raise", &Ironsights::raise)
        .field("gunAnimTime", &Ironsights::gunAnimTime)
        .field("proneSwayX", &Ironsights::proneSwayX)
        .field("proneSwayY", &Ironsights::proneSwayY)
        .field("pivotAmt", &Ironsights::pivotAmt)
        .field("dampVel2", &Ironsights::dampVel2)
        .field("rotateAmtNeutral", &Ironsights::rotateAmtNeutral)
        .field("gunPosBack", &Ironsights::gunPosBack)
        .field("gunPosUp", &Ironsights::gunPosUp)
        .field("gunPosSide", &Ironsights::gunPosSide);
}
