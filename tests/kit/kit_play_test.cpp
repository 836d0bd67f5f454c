// The kit playing for real through the player's own controls: swimming, looking, firing spears,
// fish swimming, fleeing and biting, and the hooks the game hangs on deaths.
#include <cmath>
#include <functional>

#include "kit/kit_play_fixture.h"
#include "platform/kit/touchpad_camera.h"
#include "platform/render/particle_emitter.h"

namespace rh::test {
namespace {

using Species = KitCharacterDamage::killFishType;

// Adds to the shared scene the measurement the movement tests rest on: hold a control, let time
// run, and compare two player positions. Call build() first in each test, since the rig has no
// player to read before that.
class KitPlay : public KitPlayFixture {
protected:
    Vec3 playerPos() const { return rig.player->transform().position(); }
    // Distance the player covers in one second once it has had a second to get up to speed.
    Vec3 secondOfTravel() {
        // The result is a displacement vector, not a length, so callers can check speed and
        // direction from one value. The control has to stay held for both seconds; the first is
        // thrown away so that the ramp up to speed does not lower the reading.
        advance(1.0);
        const Vec3 a = playerPos();
        advance(1.0);
        return playerPos() - a;
    }
};

TEST_F(KitPlay, WalkerSwimsAlongTheViewAtItsSpeedAndSprintsFaster) {
    build();
    rig.L->rotationX = 90;  // facing +x
    rig.L->rotationY = 30;  // looking up
    // The look angles reach the camera's transform when frames run, so the view is read after
    // them. Pitched up 30 degrees, its forward vector has y = sin 30 = 0.5, which the assertion
    // below confirms before anything is measured against it.
    frames(2);
    const Vec3 view = rig.camera->transform().forward();
    ASSERT_NEAR(view.y, 0.5f, 1e-3f);

    rig.in->moveForward("Down");
    Vec3 d = secondOfTravel();
    // The travel lasted one second, so its length can be compared directly with a speed in units
    // per second.
    EXPECT_NEAR(length(d), rig.W->swimSpeed, 0.02f);
    EXPECT_GT(dot(normalized(d), view), 0.999f);
    EXPECT_TRUE(rig.W->moving);
    EXPECT_TRUE(rig.W->swimming);
    EXPECT_TRUE(rig.W->grounded);  // the weapon view's swim bob rows need it
    EXPECT_FALSE(rig.W->sprintActive);
    EXPECT_FLOAT_EQ(rig.W->inputY, 1.0f);

    rig.in->sprintState("Down");
    d = secondOfTravel();
    EXPECT_NEAR(length(d), rig.W->swimSpeed * rig.W->sprintMultiplier, 0.02f);
    EXPECT_TRUE(rig.W->sprintActive);
    EXPECT_TRUE(rig.W->canRun);

    rig.in->sprintState("Up");  // lets go of forward too
    advance(1.0);
    EXPECT_FALSE(rig.W->moving);
    EXPECT_FALSE(rig.W->sprintActive);
    // The comparison with zero is exact: within the second the walker must have come to a full
    // stop, not just slowed to a crawl.
    EXPECT_EQ(length(rig.W->velocity), 0.0f);
    // The camera rides on the body at the walker's camera height.
    EXPECT_NEAR(rig.camera->transform().position().y - playerPos().y, rig.W->midPos, 0.05f);
}

TEST_F(KitPlay, StrafeRiseAndSinkFollowTheirControls) {
    build();
    rig.L->rotationX = 90;
    rig.L->rotationY = 30;
    frames(2);
    Vec3 right = rig.camera->transform().right();
    // Strafing is expected to stay level even with the view pitched up, so the height is dropped
    // from the direction and the rest brought back to unit length. Backing up is compared with the
    // full pitched view instead.
    right.y = 0;
    right = normalized(right);
    const Vec3 view = rig.camera->transform().forward();
    InputControl& in = *rig.in;
    struct Case {
        const char* what;
        // Each case presses and releases its own control through the same call. The lambdas hold
        // `in` by reference, so the table must not outlive this test body.
        std::function<void(bool)> hold;
        Vec3 dir;
        float speed;
    };
    const float swim = rig.W->swimSpeed;
    const float vertical = rig.W->verticalSpeed;
    const Case cases[] = {
        {"right", [&](bool on) { in.moveRight(on ? "Down" : "Up"); }, right, swim},
        {"left", [&](bool on) { in.moveLeft(on ? "Down" : "Up"); }, -right, swim},
        {"back", [&](bool on) { in.moveBackWards(on ? "Down" : "Up"); }, -view, swim},
        {"rise", [&](bool on) { in.jumpButton_State(on ? "Down" : "Up"); }, Vec3::up(), vertical},
        {"sink", [&](bool on) { on ? in.crouch_Button_PointerDown() : in.crouch_Button_PointerUp(); },
         -Vec3::up(), vertical},
    };
    for (const Case& c : cases) {
        c.hold(true);
        const Vec3 d = secondOfTravel();
        c.hold(false);
        // The second after release lets the last direction die away; otherwise what is left of it
        // would bend the next case's path.
        advance(1.0);
        EXPECT_NEAR(length(d), c.speed, 0.02f) << c.what;
        // Both vectors have unit length, so the dot product is the cosine of the angle between
        // them; above 0.999 means within about 2.6 degrees.
        EXPECT_GT(dot(normalized(d), c.dir), 0.999f) << c.what;
        // Sinking is swimming down, not crouching: the weapon stays in the swim pose.
        EXPECT_FALSE(rig.W->crouched) << c.what;
    }
}

TEST_F(KitPlay, LookTurnsWithMouseStickAndPadAndClampsPitch) {
    TouchpadCamera* pad = nullptr;
    build([&](Scene& s) {
        // The build callback runs after the rig's objects exist, which is why rig.camera can be
        // handed to the pad here.
        pad = &s.createObject("TouchPad").addComponent<TouchpadCamera>();
        pad->origin = rig.camera;
    });
    InputManager& input = engine.input();

    input.setScriptedAxis("Mouse X", 0.5f);
    // The expected turn below is ten times one lookX value, so the input has to settle before that
    // value is read. It is taken from the hub, not assumed to be the raw 0.5 of the axis.
    frames(5);
    const float lookX = rig.in->lookX;
    ASSERT_GT(lookX, 0.0f);
    float before = rig.L->rotationX;
    frames(10);
    EXPECT_NEAR(rig.L->rotationX - before, 10 * lookX * rig.L->sensitivityAmt, 1e-3f);
    EXPECT_NEAR(rig.camera->transform().localEulerAngles().y, rig.L->rotationX, 1e-2f);
    // Paused, the mouse turns nothing.
    engine.setTimeScale(0);
    before = rig.L->rotationX;
    // Frames still run at time scale zero while the mouse axis stays at 0.5, so an unchanged angle
    // shows that the pause stopped the turn, not a lack of input.
    frames(5);
    EXPECT_EQ(rig.L->rotationX, before);
    engine.setTimeScale(1);
    input.clearScriptedAxis("Mouse X");

    // A stick held up or down runs pitch to its limit and no further.
    for (float stick : {1.0f, -1.0f}) {
        input.setScriptedAxis("Joystick Look Y", stick);
        frames(120);
        ASSERT_NE(rig.in->lookY, 0.0f);
        // Which limit to expect follows the sign of lookY, not of the stick, so the check holds
        // whichever way the hub maps the axis. The limit must be hit exactly.
        EXPECT_EQ(rig.L->rotationY, rig.in->lookY > 0 ? rig.L->maximumY : rig.L->minimumY);
        input.clearScriptedAxis("Joystick Look Y");
        frames(2);
    }

    // The pad turns the view through the look, so the two add up and the limits hold.
    rig.L->rotationY = 0;
    // The stick loop left the pitch at one of its limits, so it starts again from level here.
    frames(2);
    before = rig.L->rotationX;
    // One onDrag call keeps turning the view until another replaces it or the pointer lifts. The
    // expected turn is drag 0.5 times RotationSpeed times 0.5 seconds, the time that 30 frames
    // take.
    pad->onDrag({0.5f, 0});
    frames(30);
    EXPECT_NEAR(rig.L->rotationX - before, 0.5f * pad->RotationSpeed * 0.5f, 0.01f);
    pad->onDrag({0, 1});
    advance(10);
    EXPECT_EQ(rig.L->rotationY, rig.L->maximumY);
    pad->onPointerUp();
}

TEST_F(KitPlay, ZoomControlTogglesOrHoldsByTheZoomMode) {
    build();
    struct Case {
        Ironsights::zoomType mode;
        double press;
        bool zoomedAfter;
    };
    // Every case is zoomed while the button is down; they differ after release. Hold drops the
    // zoom and toggle keeps it, however long the press. Both goes by the length: 0.2 s acts as a
    // toggle and 1.0 s as a hold.
    const Case cases[] = {
        {Ironsights::hold, 0.2, false},  {Ironsights::hold, 1.0, false},
        {Ironsights::toggle, 0.2, true}, {Ironsights::toggle, 1.0, true},
        {Ironsights::both, 0.2, true},   {Ironsights::both, 1.0, false},
    };
    for (const Case& c : cases) {
        rig.sights->zoomMode = c.mode;
        // A toggle case ends with the zoom still on. Without this reset the next press could
        // switch it off and fail the check made while the button is down.
        rig.P->zoomed = false;
        frames(2);
        engine.input().setScriptedButton("Zoom", true);
        advance(c.press);
        EXPECT_TRUE(rig.P->zoomed) << int(c.mode) << " " << c.press;
        engine.input().setScriptedButton("Zoom", false);
        frames(3);
        EXPECT_EQ(rig.P->zoomed, c.zoomedAfter) << int(c.mode) << " " << c.press;
    }
    // A reloading gun cannot be raised to the sights.
    rig.P->zoomed = false;
    rig.sights->zoomMode = Ironsights::hold;
    rig.G->bulletsLeft = 0;
    rig.G->Reload();
    engine.input().setScriptedButton("Zoom", true);
    frames(5);
    EXPECT_FALSE(rig.P->zoomed);
    // The button is let go before the touch control is tried, so the second check is about the tap
    // alone. Both checks need the reload to be still running.
    engine.input().setScriptedButton("Zoom", false);
    // Nor by a tap of the touch aim button.
    rig.in->zoomWeapon();
    frames(5);
    EXPECT_FALSE(rig.P->zoomed);
}

TEST_F(KitPlay, GunFiresAtItsRateEmptiesItsMagazineAndReloadsInItsTime) {
    build();
    KitWeapon& gun = *rig.G;
    gun.fireRate = 0.5f;
    gun.bulletsPerClip = 3;
    gun.bulletsLeft = 3;
    gun.reloadTime = 1.5f;

    std::vector<double> shots;
    double reloadStart = -1, reloadEnd = -1;
    bool sightsSawReload = false;
    rig.in->fireWeapon("Down");
    const double t0 = engine.gameTime();
    int fired = 0;
    // Timeline from the press: shots at about 0, 0.5 and 1.0 s empty the magazine, the reload runs
    // from 1.5 to 3.0, then shots follow at 3.0 and 3.5. Stopping at 3.8 comes before a sixth shot
    // at 4.0, which leaves five shots and one round of three.
    while (engine.gameTime() < t0 + 3.8) {
        // The state from before the frame is kept so that the start and the end of the reload show
        // up as changes across it.
        const bool wasReloading = gun.reloading;
        frames(1);
        if (gun.shotsFired > fired) shots.push_back(gun.shootStartTime);
        fired = gun.shotsFired;
        if (!wasReloading && gun.reloading) reloadStart = gun.reloadLastStartTime;
        if (wasReloading && !gun.reloading) reloadEnd = engine.gameTime();
        // The sights' flag is gathered over the whole run because it has dropped again by the time
        // the loop ends.
        sightsSawReload = sightsSawReload || rig.sights->reloading;
    }
    ASSERT_EQ(shots.size(), 5u);
    for (int i : {1, 2}) EXPECT_NEAR(shots[i] - shots[i - 1], 0.5, 0.021) << i;
    EXPECT_NEAR(reloadStart - shots[2], 0.5, 0.021);  // the empty gun waits out its last shot
    EXPECT_NEAR(shots[3] - reloadStart, 1.5, 0.021);  // then fires as soon as it is loaded
    // The start is the gun's own time stamp, but the end is read from the clock after the frame
    // that showed it, hence the wider tolerance.
    EXPECT_NEAR(reloadEnd - reloadStart, 1.5, 0.04);
    EXPECT_NEAR(shots[4] - shots[3], 0.5, 0.021);
    EXPECT_TRUE(sightsSawReload);
    EXPECT_FALSE(rig.sights->reloading);
    EXPECT_EQ(gun.bulletsLeft, 1);
    EXPECT_EQ(spears().size(), 5u);

    // Released, it stops; a reload press tops up a part-empty magazine.
    rig.in->fireWeapon("Up");
    // Two firing intervals pass here, so a trigger still held would have shown up as another shot.
    advance(1.0);
    EXPECT_EQ(gun.shotsFired, 5);
    rig.in->reloadGun();
    advance(0.1);
    EXPECT_TRUE(gun.reloading);
    // Together with the 0.1 s above this makes 1.7 s, just past the 1.5 s reload, and the magazine
    // goes from one round back to three.
    advance(1.6);
    EXPECT_FALSE(gun.reloading);
    EXPECT_EQ(gun.bulletsLeft, 3);
}

TEST_F(KitPlay, ChangeWeaponButtonSwitchesGunsAndOnlyTheHeldOneFires) {
    GameObject* gun2 = nullptr;
    build([&](Scene&) {
        gun2 = &engine.createObject("Gun2", rig.gunParent);
        auto& w = gun2->addComponent<KitWeapon>();
        w.readyTime = 0.3f;
        w.fireRate = 1.0f;
        // The list is given five entries first so that index 4 exists. The second press of the
        // change button is expected to select that slot.
        rig.S->weapons.resize(5);
        rig.S->weapons[4] = gun2;
    });
    EXPECT_FALSE(gun2->activeSelf());  // only the held weapon shows
    rig.in->changeWeapon();  // slot 1: already held
    frames(3);
    EXPECT_EQ(rig.S->currentWeapon, 1);
    rig.in->changeWeapon();
    frames(3);
    EXPECT_EQ(rig.S->currentWeapon, 4);
    EXPECT_TRUE(rig.S->switching);
    EXPECT_TRUE(gun2->activeSelf());
    EXPECT_FALSE(rig.gun->activeSelf());

    rig.in->fireWeapon("Down");
    // Three frames, about 0.05 s, have passed since the switch, so this reaches 0.25 s, short of
    // the 0.3 s readyTime. The next 0.3 s goes past it, and a fireRate of 1.0 leaves room for just
    // one shot.
    advance(0.2);
    EXPECT_EQ(gun2->getComponent<KitWeapon>()->shotsFired, 0);  // still being raised
    advance(0.3);
    EXPECT_FALSE(rig.S->switching);
    EXPECT_EQ(gun2->getComponent<KitWeapon>()->shotsFired, 1);
    EXPECT_EQ(rig.G->shotsFired, 0);
}

TEST_F(KitPlay, SpearFliesSinkingAlongTheAimAndIsRemovedAfterItsLifetime) {
    build();
    rig.G->spearLifetime = 2;
    rig.G->fireOnce();
    ASSERT_EQ(spears().size(), 1u);
    KitSpear* spear = spears()[0];
    const Vec3 start = spear->transform().position();
    advance(0.5);
    const Vec3 at = spear->transform().position();
    EXPECT_TRUE(spear->flying());
    // Half a second of flight should cover half of spearSpeed; the allowance is a tenth of that
    // distance.
    EXPECT_NEAR(at.z - start.z, 0.5f * rig.G->spearSpeed, 0.05f * rig.G->spearSpeed);
    EXPECT_LT(at.y, start.y);
    EXPECT_GT(at.y, start.y - 0.5f);  // a slow sink, not a fall
    EXPECT_GT(dot(spear->transform().forward(), normalized(spear->velocity)), 0.999f);
    // This brings the flight to 2.1 s, past the lifetime of 2. The spear pointer must not be used
    // after it.
    advance(1.6);
    EXPECT_TRUE(spears().empty());
}

TEST_F(KitPlay, SpearsStickInAFishAndEnoughOfThemTurnItIntoItsDeadBody) {
    GameObject* fish = nullptr;
    build([&](Scene& s) {
        GameObject& group = makeGroup(s, "Level1");
        fish = &makeFish(s, group, "Tuna", {0, 0.9f, 12}, Species::tunafish, false);
    });
    KitCharacterDamage* dmg = fish->getComponent<KitCharacterDamage>();
    rig.G->fireRate = 0.5f;
    // Two hits are needed: 100 falls to 40, then to -20. The fish is not told to swim, so it stays
    // in the line of fire.
    rig.G->spearDamage = 60;
    rig.in->fireWeapon("Down");

    // The wait ends on the frame of the first hit, before a second one can change the count, and
    // gives up after 60 frames if no spear lands.
    int n = 0;
    while (dmg->hitPoints == 100 && n++ < 60) frames(1);
    ASSERT_FLOAT_EQ(dmg->hitPoints, 40.0f);
    ASSERT_EQ(spears().size(), 1u);
    KitSpear* first = spears()[0];
    EXPECT_TRUE(first->stuck());
    // A stuck spear is tied to its fish in three ways, checked here in turn: its victim, its
    // parent object, and the fish's own list of stuck projectiles.
    EXPECT_EQ(first->victim(), dmg);
    EXPECT_EQ(first->gameObject().parent(), fish);
    ASSERT_EQ(dmg->stuckProjectiles().size(), 1u);
    EXPECT_TRUE(kills->fish.empty());

    advance(0.6);  // the second spear
    rig.in->fireWeapon("Up");
    ASSERT_EQ(kills->fish.size(), 1u);
    EXPECT_EQ(kills->fish[0], "Tuna");
    // The kill is reported first and the fish's removal is checked a frame later. The fish and dmg
    // pointers must not be used from here on.
    frames(1);
    EXPECT_EQ(engine.find("Tuna", true), nullptr);
    // The dead body took the fish's place, and the spears drop out of it.
    EXPECT_EQ(kills->bodyOffsets[0], 0.0f);
    // makeFish leaves an inactive template called Tuna_dead among the roots, so the search asks
    // for an active one. It matches the start of the name, which also allows for a suffix.
    GameObject* body = nullptr;
    for (const auto& root : engine.activeScene()->roots())
        if (root->activeSelf() && root->name().find("Tuna_dead") == 0) body = root.get();
    ASSERT_NE(body, nullptr);
    for (KitSpear* s : spears()) {
        EXPECT_EQ(s->gameObject().parent(), nullptr);
        EXPECT_FALSE(s->gameObject().getComponent<Rigidbody>()->isKinematic);
    }
    // The extra second shows that the same death is not reported twice.
    advance(1.0);
    EXPECT_EQ(kills->fish.size(), 1u);
}

TEST_F(KitPlay, HitFishFleesWithItsSchoolAndCalmsDownAfterItsFleeTime) {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    build([&](Scene& s) {
        GameObject& group = makeGroup(s, "Level1", {0, 0, 10}, {40, 20, 40});
        a = &makeFish(s, group, "TunaA", {0, 0.9f, 8}, Species::tunafish, true);
        b = &makeFish(s, group, "TunaB", {2, 0.9f, 8}, Species::tunafish, true);
        // With no swimming speed the fish hold their places until they flee, so the distance
        // gained later comes from the flight and not from wandering.
        a->getComponent<KitFishSwim>()->swimSpeed = 0;
        b->getComponent<KitFishSwim>()->swimSpeed = 0;
    });
    KitFishSwim* swimA = a->getComponent<KitFishSwim>();
    KitFishSwim* swimB = b->getComponent<KitFishSwim>();
    a->getComponent<KitCharacterDamage>()->ApplyDamage(10);
    const float d0 = distance(a->transform().position(), playerPos());
    advance(1.0);
    EXPECT_TRUE(swimA->fleeing);
    EXPECT_TRUE(swimB->fleeing);
    EXPECT_GT(distance(a->transform().position(), playerPos()), d0 + 2.0f);
    // One second has already gone by, so this ends a full second after fleeTime has run out.
    advance(swimA->fleeTime);
    EXPECT_FALSE(swimA->fleeing);
    EXPECT_FALSE(swimB->fleeing);
}

// A spear that strikes a rock leaves a puff of bubbles there, and the fish near it bolt away from
// that point, their whole school with them; a school elsewhere carries on.
TEST_F(KitPlay, AMissPuffsWhereTheSpearStopsAndStartlesTheFishNearItWithTheirSchool) {
    GameObject *nearFish = nullptr, *schoolmate = nullptr, *other = nullptr;
    ParticleEmitter* puffTemplate = nullptr;
    build([&](Scene& s) {
        GameObject& rock = s.createObject("Rock");
        rock.transform().setPosition({0, 0.9f, 15});
        rock.addComponent<BoxCollider>().size = {4, 4, 1};
        // The rock's near face is at z 14.5, so the spear stops around x 0 there. One fish is
        // about 3 units from that point, its schoolmate about 14, and the third belongs to another
        // group some 25 units further on.
        GameObject& group = makeGroup(s, "Level1", {0, 0, 15}, {60, 20, 60});
        nearFish = &makeFish(s, group, "TunaNear", {3, 0.9f, 14}, Species::tunafish, true);
        schoolmate = &makeFish(s, group, "TunaFar", {14, 0.9f, 14}, Species::tunafish, true);
        GameObject& elsewhere = makeGroup(s, "Level2", {0, 0, 40}, {20, 20, 20});
        other = &makeFish(s, elsewhere, "TunaElsewhere", {0, 0.9f, 40}, Species::tunafish, true);
        for (GameObject* f : {nearFish, schoolmate, other}) f->getComponent<KitFishSwim>()->swimSpeed = 0;
        GameObject& spear = s.createObject("Spear");
        GameObject& look = s.createObject("SpearLook", &spear);
        puffTemplate = &look.addComponent<ParticleEmitter>();
        // At rate zero the emitter makes nothing by itself, so the particles counted later are
        // those of the puff.
        puffTemplate->rate = 0;
        puffTemplate->maxCount = 100;
        spear.addComponent<KitSpear>().look = &look;
        spear.setActive(false);
        rig.G->spearTemplate = &spear;
    });
    ASSERT_NE(puffTemplate, nullptr);
    const float x0 = nearFish->transform().position().x;
    const float mate0 = schoolmate->transform().position().x;
    const Vec3 other0 = other->transform().position();
    rig.G->fireOnce();
    ASSERT_EQ(spears().size(), 1u);
    KitSpear* spear = spears()[0];
    // The loop stops on the first frame the spear no longer flies, so the bubbles are counted
    // while still fresh and close to it.
    for (int i = 0; i < 60 && spear->flying(); ++i) frames(1);
    ASSERT_TRUE(spear->stuck());
    EXPECT_EQ(spear->victim(), nullptr);
    // The emitter is reached through the fired spear's own look, not through puffTemplate, which
    // belongs to the inactive template.
    const ParticleEmitter* puff = spear->look->getComponent<ParticleEmitter>();
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->particleCount(), KitSpear::kPuffBubbles);
    for (int i = 0; i < puff->particleCount(); ++i)
        EXPECT_LT(distance(puff->particlePosition(i), spear->transform().position()), 0.8f);

    advance(1.0);
    EXPECT_TRUE(nearFish->getComponent<KitFishSwim>()->fleeing);
    EXPECT_TRUE(schoolmate->getComponent<KitFishSwim>()->fleeing) << "the school goes with it";
    EXPECT_FALSE(other->getComponent<KitFishSwim>()->fleeing);
    // The spear struck near x 0 and both fish start on the positive side, so fleeing from that
    // point means a growing x.
    EXPECT_GT(nearFish->transform().position().x, x0 + 2) << "away from where the spear struck";
    EXPECT_GT(schoolmate->transform().position().x, mate0 + 2);
    EXPECT_LT(distance(other->transform().position(), other0), 0.01f);
}

TEST_F(KitPlay, SchoolsWanderInsideTheirVolumeAndRepeatWithTheSeed) {
    std::vector<GameObject*> fish;
    const Vec3 center{0, -5, 30};
    const Vec3 size{16, 6, 12};
    // Built paused and run one step per frame, so both runs take the same steps whatever time
    // the engine had left over.
    auto buildSchools = [&] {
        fish.clear();
        engine.setTimeScale(0);
        build([&](Scene& s) {
            GameObject& group = makeGroup(s, "Level1", center, size);
            for (int i = 0; i < 6; ++i) {
                // Fish 0 to 3 are one species and 4 and 5 another. The closeness measured below is
                // between fish 0 and 1, which share both species and group.
                const Species kind = i < 4 ? Species::bluetang : Species::sunfish;
                fish.push_back(&makeFish(s, group, "Fish" + std::to_string(i),
                                         center + Vec3{float(i) - 3, 0, 0}, kind, true));
            }
        });
        engine.setTimeScale(1);
    };
    // The seed is set before the schools are built, so random draws made during the build repeat
    // as well. The second run keeps the same order.
    engine.random().setSeed(7);
    buildSchools();
    // The extents are half the size, which gives x -8 to 8, y -8 to -2 and z 24 to 36.
    const Bounds box = Bounds::fromCenterExtents(center, size * 0.5f);
    std::vector<Vec3> start;
    for (GameObject* f : fish) start.push_back(f->transform().position());
    float leaderGap = 0;
    int samples = 0;
    // 50 steps a second for 120 seconds, 6000 in all; the second run covers the same time with
    // advance(120, 0.02).
    for (int frame = 0; frame < 50 * 120; ++frame) {
        frames(1, 0.02);
        for (GameObject* f : fish) {
            const Vec3 p = f->transform().position();
            ASSERT_TRUE(p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y &&
                        p.y <= box.max.y && p.z >= box.min.z && p.z <= box.max.z)
                << f->name() << " left the volume at frame " << frame;
        }
        // The first ten seconds are left out so the school can form. After that a sample every
        // half second gives 219 of them.
        if (frame > 500 && frame % 25 == 0) {
            leaderGap += distance(fish[1]->transform().position(), fish[0]->transform().position());
            ++samples;
        }
    }
    for (size_t i = 0; i < fish.size(); ++i)
        EXPECT_GT(distance(fish[i]->transform().position(), start[i]), 1.0f) << i;
    // A school keeps together: far closer on average than two points picked in the box.
    EXPECT_LT(leaderGap / samples, 4.0f);

    // Positions are copied out because buildSchools clears the list and loads a new scene. The
    // comparison afterwards is exact, so any difference in step count or random order between the
    // runs fails it.
    std::vector<Vec3> firstRun;
    for (GameObject* f : fish) firstRun.push_back(f->transform().position());
    engine.random().setSeed(7);
    buildSchools();
    advance(120, 0.02);
    for (size_t i = 0; i < fish.size(); ++i)
        EXPECT_EQ(fish[i]->transform().position(), firstRun[i]) << i;
}

TEST_F(KitPlay, SharkNearThePlayerBitesUntilThePlayerDiesAndTheDeathHookFires) {
    GameObject* shark = nullptr;
    GameObject* tuna = nullptr;
    build([&](Scene& s) {
        GameObject& group = makeGroup(s, "Level1", {0, 0, 0}, {60, 20, 60});
        shark = &makeFish(s, group, "Shark", {0, 0, 6}, Species::shark, true);
        GameObject& calm = makeGroup(s, "Level2", {0, 0, 0}, {60, 20, 60});
        // This fish is nearer to the player than the shark, one unit away, so its not attacking
        // comes down to what it is and not to distance.
        tuna = &makeFish(s, calm, "Tuna", {0, 0, -1}, Species::tunafish, true);
    });
    KitFishSwim& swim = *shark->getComponent<KitFishSwim>();
    swim.attackDamage = 30;
    swim.attackCooldown = 1;
    // The set-up frame may already have moved the shark, so it is put back at a known distance.
    shark->transform().setPosition({0, 0, 6});
    advance(0.5);
    EXPECT_TRUE(swim.attacking);
    EXPECT_FALSE(tuna->getComponent<KitFishSwim>()->attacking);

    std::vector<float> hp;
    for (int i = 0; i < 60 * 6 && !rig.P->dead(); ++i) {
        const float before = rig.P->hitPoints;
        frames(1);
        // Changes alone are recorded, one entry per bite: 100 goes to 70, 40, 10 and -20. Hit
        // points are not held at zero, and the fourth bite kills.
        if (rig.P->hitPoints != before) hp.push_back(rig.P->hitPoints);
    }
    ASSERT_TRUE(rig.P->dead());
    EXPECT_EQ(hp, (std::vector<float>{70, 40, 10, -20}));
    EXPECT_EQ(swim.bites, 4);
    const double diedAt = engine.gameTime();
    EXPECT_TRUE(deaths->times.empty());
    // Dead, the player neither swims nor fires, and the shark leaves the body alone.
    rig.in->moveForward("Down");
    rig.in->fireWeapon("Down");
    const Vec3 at = playerPos();
    // The death hook is due 2 s after the death, so this wait just covers it. The same wait gives
    // the held controls and the shark time to act if they still could.
    advance(2.1);
    ASSERT_EQ(deaths->times.size(), 1u);
    EXPECT_NEAR(deaths->times[0] - diedAt, 2.0, 0.04);
    EXPECT_EQ(distance(playerPos(), at), 0.0f);
    EXPECT_EQ(rig.G->shotsFired, 0);
    EXPECT_EQ(swim.bites, 4);
    EXPECT_FALSE(swim.attacking);
}

TEST_F(KitPlay, SharkBeyondItsAttackRadiusOrTurnedPeacefulLeavesThePlayerAlone) {
    GameObject* shark = nullptr;
    build([&](Scene& s) {
        GameObject& group = makeGroup(s, "Level1", {0, 0, 0}, {200, 20, 200});
        shark = &makeFish(s, group, "Shark", {0, 0, 30}, Species::shark, true);
    });
    KitFishSwim& swim = *shark->getComponent<KitFishSwim>();
    // Without speed of its own the shark cannot wander into range during the first wait.
    swim.swimSpeed = 0;
    advance(3);
    EXPECT_FALSE(swim.attacking);
    // Attacking is turned off before the shark is moved to one unit away. In the other order it
    // could bite at once, and the unchanged 100 hit points below would no longer hold.
    swim.canAttack = false;
    shark->transform().setPosition({0, 0, 1});
    advance(3);
    EXPECT_FALSE(swim.attacking);
    EXPECT_EQ(rig.P->hitPoints, 100.0f);
}

}  // namespace
}  // namespace rh::test
