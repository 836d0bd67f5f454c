/*
 * Checks ray and sphere queries, rigid body motion and trigger events against values worked out by
 * hand. Most tests share a fixture that installs a PhysicsWorld in an engine, loads an empty scene
 * and then places objects. Queries are asked directly and see the current transforms, while motion
 * and trigger events need step(), which drives one engine frame of exactly one fixed interval.
 * Probe components on the objects write each trigger entry to a global pointer, which the fixture
 * aims at its own list during a test. The late install test builds its own engine, and the shape
 * overlap test at the end uses bare shapes with no engine at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

using namespace rh;
using rh::test::EngineFixture;

namespace {

// Probes reach the running test's list through this pointer. It is null outside a fixture test,
// and a probe then writes nothing.
std::vector<std::string>* gTriggerLog = nullptr;

// Notes every trigger entry as "receiver:tag<-other".
class TriggerProbe : public Behaviour<TriggerProbe> {
public:
    // Tells apart several probes on one object, whose lines would otherwise be identical.
    std::string tag = "probe";
    // Runs after the entry has been logged, so a reaction that destroys an object cannot lose the
    // line that led to it.
    std::function<void(TriggerProbe&, Collider&)> react;
    void onTriggerEnter(Collider& other) override {
        const std::string line = gameObject().name() + ":" + tag + "<-" + other.gameObject().name();
        if (gTriggerLog) gTriggerLog->push_back(line);
        if (react) react(*this, other);
    }
};

class PhysicsTest : public EngineFixture {
protected:
    void SetUp() override {
        gTriggerLog = &triggers;
        world = &PhysicsWorld::install(engine);
        loadScene([](Scene&) {});
    }
    // The list is a member of the fixture, so the pointer must be dropped before the fixture goes.
    // Probes that outlive this call then find null instead of a dead vector.
    void TearDown() override { gTriggerLog = nullptr; }

    GameObject& object(const std::string& name, Vec3 position = {}) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        return o;
    }
    // The radius is assigned after the component has been added, here and in the helpers and tests
    // below. Colliders must therefore read their dimensions when asked and not keep those they had
    // when added.
    SphereCollider& sphere(const std::string& name, Vec3 position, float radius = 0.5f) {
        auto& c = object(name, position).addComponent<SphereCollider>();
        c.radius = radius;
        return c;
    }
    BoxCollider& box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
        auto& c = object(name, position).addComponent<BoxCollider>();
        c.size = size;
        return c;
    }
    // Keeps the default dimensions, which the expected numbers in these tests depend on: radius
    // 0.5 and full height 2 along y, so the tips are at y 1 and -1 and the end sphere centres at
    // 0.5 and -0.5.
    CapsuleCollider& capsule(const std::string& name, Vec3 position) {
        return object(name, position).addComponent<CapsuleCollider>();
    }
    // One fixed step through the engine, so the installed hook is what runs physics.
    void step() { engine.frame(engine.fixedDeltaTime()); }

    PhysicsWorld* world = nullptr;
    std::vector<std::string> triggers;
};

void expectHit(const RaycastHit& hit, float distance, Vec3 point, Vec3 normal) {
    EXPECT_NEAR(hit.distance, distance, 1e-4f);
    EXPECT_NEAR(hit.point.x, point.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, point.y, 1e-4f);
    EXPECT_NEAR(hit.point.z, point.z, 1e-4f);
    EXPECT_NEAR(hit.normal.x, normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, normal.y, 1e-4f);
    EXPECT_NEAR(hit.normal.z, normal.z, 1e-4f);
}

// ---- shape queries ----

struct RayCase {
    const char* name;
    std::function<void(GameObject&)> build;  // the target object sits at the origin
    // The direction need not be of unit length. One case passes (0, 0, 2), and its distance is
    // still in world units.
    Vec3 origin, direction;
    float distance;  // < 0: must miss
    Vec3 normal;     // zero: not checked (edges have no single normal)
};

TEST_F(PhysicsTest, RayHitsEachShapeAtItsExactSurface) {
    const float s45 = std::sqrt(0.5f);
    // Off-axis cases follow from the circle. At height 0.6 on a sphere of radius 1 the surface is
    // sqrt(1 - 0.36) = 0.8 in front of the centre, so a ray from z -5 travels 4.2. On the capsule
    // cap, x 0.3 leaves sqrt(0.25 - 0.09) = 0.4 above the end centre at y 0.5, so the ray from y
    // 10 stops at 0.9 after 9.1, with normal (0.3, 0.4) / 0.5.
    const std::vector<RayCase> cases = {
        {"sphere front", [](GameObject& o) { o.addComponent<SphereCollider>(); },
         {0, 0, -5}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        {"sphere off-axis", [](GameObject& o) { o.addComponent<SphereCollider>().radius = 1; },
         {0, 0.6f, -5}, {0, 0, 2}, 4.2f, {0, 0.6f, -0.8f}},
        {"sphere takes the largest scale", [](GameObject& o) {
             // A sphere stays round under uneven scale: the default radius 0.5 times the largest
             // factor 3 gives 1.5, although the ray comes along x, where the scale is 1.
             o.transform().setLocalScale({1, 3, 2});
             o.addComponent<SphereCollider>();
         }, {-5, 0, 0}, {1, 0, 0}, 3.5f, {-1, 0, 0}},
        {"sphere centre is scaled and turned with the object", [](GameObject& o) {
             // The scale doubles the radius to 1 as well, so the ray dropped from y 5 stops at y 1
             // after 4.
             o.transform().setLocalScale({2, 2, 2});
             o.transform().setEulerAngles({0, 90, 0});
             // Local forward, doubled, turned onto world +x.
             o.addComponent<SphereCollider>().center = {0, 0, 1};
         }, {2, 5, 0}, {0, -1, 0}, 4.0f, {0, 1, 0}},
        {"sphere behind the ray", [](GameObject& o) { o.addComponent<SphereCollider>(); },
         {0, 0, 5}, {0, 0, 1}, -1, {}},
        {"ray from inside a sphere", [](GameObject& o) { o.addComponent<SphereCollider>(); },
         {0, 0.1f, 0}, {0, 0, 1}, -1, {}},
        {"box face", [](GameObject& o) { o.addComponent<BoxCollider>().size = {2, 2, 2}; },
         {0.5f, 0.5f, -10}, {0, 0, 1}, 9.0f, {0, 0, -1}},
        {"box from above", [](GameObject& o) { o.addComponent<BoxCollider>().size = {2, 4, 2}; },
         {0, 10, 0}, {0, -1, 0}, 8.0f, {0, 1, 0}},
        {"box stretched by scale", [](GameObject& o) {
             o.transform().setLocalScale({2, 1, 1});
             o.addComponent<BoxCollider>();
         }, {10, 0, 0}, {-1, 0, 0}, 9.0f, {1, 0, 0}},
        {"box long side turned onto z", [](GameObject& o) {
             o.transform().setEulerAngles({0, 90, 0});
             o.addComponent<BoxCollider>().size = {4, 1, 1};
         }, {0, 0, -10}, {0, 0, 1}, 8.0f, {0, 0, -1}},
        {"box turned 45 degrees, ray onto a face", [=](GameObject& o) {
             // The ray starts 5 from the centre along the face's own normal and the half size is
             // 1, which leaves 4.
             o.transform().setEulerAngles({0, 45, 0});
             o.addComponent<BoxCollider>().size = {2, 2, 2};
         }, {-5 * s45, 0, -5 * s45}, {s45, 0, s45}, 4.0f, {-s45, 0, -s45}},
        {"box turned 45 degrees, straight on the edge", [=](GameObject& o) {
             o.transform().setEulerAngles({0, 45, 0});
             o.addComponent<BoxCollider>().size = {2, 2, 2};
         }, {0, 0, -10}, {0, 0, 1}, 10.0f - std::sqrt(2.0f), {}},
        {"box misses beside it", [](GameObject& o) { o.addComponent<BoxCollider>(); },
         {0.6f, 0, -10}, {0, 0, 1}, -1, {}},
        {"capsule side", [](GameObject& o) { o.addComponent<CapsuleCollider>(); },
         {0, 0.4f, -5}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        {"capsule tip", [](GameObject& o) { o.addComponent<CapsuleCollider>(); },
         {0, 10, 0}, {0, -1, 0}, 9.0f, {0, 1, 0}},
        {"capsule cap off its axis", [](GameObject& o) { o.addComponent<CapsuleCollider>(); },
         {0.3f, 10, 0}, {0, -1, 0}, 9.1f, {0.6f, 0.8f, 0}},
        {"capsule along x", [](GameObject& o) { o.addComponent<CapsuleCollider>().direction = 0; },
         {-10, 0, 0}, {1, 0, 0}, 9.0f, {-1, 0, 0}},
        {"capsule height follows the scale along its axis", [](GameObject& o) {
             // The full height 2 becomes 6 while the radius stays 0.5, so the tip is at y 3 and
             // the ray covers 7.
             o.transform().setLocalScale({1, 3, 1});
             o.addComponent<CapsuleCollider>();
         }, {0, 10, 0}, {0, -1, 0}, 7.0f, {0, 1, 0}},
        {"capsule radius follows the scale across it", [](GameObject& o) {
             // The radius takes the larger of the two factors across the axis. It grows to 1.5
             // even along x, where the scale is 1.
             o.transform().setLocalScale({1, 1, 3});
             o.addComponent<CapsuleCollider>();
         }, {-10, 0, 0}, {1, 0, 0}, 8.5f, {-1, 0, 0}},
        {"capsule past its tip", [](GameObject& o) { o.addComponent<CapsuleCollider>(); },
         {0, 1.2f, -5}, {0, 0, 1}, -1, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = object(c.name);
        c.build(o);
        auto* collider = o.getComponent<Collider>();
        RaycastHit hit;
        const bool got = collider->raycast(c.origin, c.direction, hit, 100.0f);
        // A negative distance in the table stands for a miss, so this one comparison covers both
        // kinds of case.
        ASSERT_EQ(got, c.distance >= 0);
        if (got) {
            EXPECT_EQ(hit.collider, collider);
            const Vec3 point = c.origin + normalized(c.direction) * c.distance;
            // For a row without a normal, the hit's own normal is passed as the expected one,
            // which switches that part of the comparison off.
            expectHit(hit, c.distance, point, c.normal == Vec3{} ? hit.normal : c.normal);
            // The world answers the same as the shape when it is alone in it.
            RaycastHit fromWorld;
            ASSERT_TRUE(world->raycast(c.origin, c.direction, fromWorld));
            EXPECT_EQ(fromWorld.collider, collider);
            EXPECT_NEAR(fromWorld.distance, c.distance, 1e-4f);
            // A limit just short of the surface must turn the same ray into a miss.
            EXPECT_FALSE(world->raycast(c.origin, c.direction, fromWorld, c.distance - 0.01f));
        }
        engine.destroy(o);
        // A frame lets the destruction complete. The world's answer is compared on the basis that
        // the target is alone, so an earlier target must not linger at the origin.
        frames(1);
    }
}

TEST_F(PhysicsTest, ClosestPointAndOverlapFollowTheTurnedBox) {
    BoxCollider& b = box("Box", {0, 0, 0}, {2, 2, 2});
    b.transform().setEulerAngles({0, 45, 0});
    // (2, 0, 0) sits out along the box's diagonal; the nearest part is the vertical edge at sqrt 2.
    const Vec3 edge{std::sqrt(2.0f), 0, 0};
    EXPECT_EQ(b.closestPoint({2, 0, 0}), edge);
    EXPECT_EQ(b.closestPoint({0.5f, 0.2f, 0}), (Vec3{0.5f, 0.2f, 0}));  // inside: the point itself
    // The gap from the point to the edge is 2 - 1.4142 = 0.5858. A radius slightly above it
    // touches and one slightly below does not.
    EXPECT_TRUE(b.overlapsSphere({2, 0, 0}, 2.0f - std::sqrt(2.0f) + 1e-4f));
    EXPECT_FALSE(b.overlapsSphere({2, 0, 0}, 2.0f - std::sqrt(2.0f) - 1e-3f));
    const Bounds bounds = b.bounds();
    // The bounds are axis aligned, so the turn widens them to the half diagonal in x, while y, the
    // turning axis, keeps its half size of 1.
    EXPECT_NEAR(bounds.max.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(bounds.max.y, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, SphereCastMeetsCapsuleAndBoxWhereTheSweptSphereFirstTouches) {
    CapsuleCollider& cap = capsule("Capsule", {0, 0, 10});
    RaycastHit hit;
    // Square onto the side: centres one combined radius apart.
    ASSERT_TRUE(world->sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider, &cap);
    // The distance is how far the sphere's centre travels, 10 - (0.5 + 0.5) = 9, whereas the point
    // lies on the capsule's surface at z 9.5.
    expectHit(hit, 9.0f, {0, 0, 9.5f}, {0, 0, -1});
    // Grazing the top end sphere (centre y 0.5): offset 0.5 across, combined radius 0.75.
    const float along = std::sqrt(0.75f * 0.75f - 0.5f * 0.5f);
    // The normal runs from the end sphere's centre to the moving sphere's centre. Going the
    // capsule's own radius 0.5 along it gives the contact point.
    const Vec3 n = Vec3{0, 0.5f, -along} / 0.75f;
    ASSERT_TRUE(world->sphereCast({0, 1, 0}, 0.25f, {0, 0, 1}, hit, 100));
    expectHit(hit, 10 - along, Vec3{0, 0.5f, 10} + n * 0.5f, n);
    // Passing above the capsule entirely.
    EXPECT_FALSE(world->sphereCast({0, 1.3f, 0}, 0.25f, {0, 0, 1}, hit, 100));
    // Starting already touching it does not count as a hit.
    EXPECT_FALSE(cap.sphereCast({0, 0, 9.2f}, 0.5f, {0, 0, 1}, hit, 100));
    // Not far enough.
    EXPECT_FALSE(world->sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 8.9f));

    BoxCollider& b = box("Box", {0, 0, 30}, {2, 2, 2});
    ASSERT_TRUE(b.sphereCast({0, 0, 20}, 0.5f, {0, 0, 1}, hit, 100));
    expectHit(hit, 8.5f, {0, 0, 29}, {0, 0, -1});
    // Over the top front edge (y 1, z 29): the sphere meets the rounded edge, not the face.
    ASSERT_TRUE(b.sphereCast({0, 1.3f, 20}, 0.5f, {0, 0, 1}, hit, 100));
    // The centre is 0.3 above the edge, so it stops sqrt(0.25 - 0.09) = 0.4 before z 29, at 28.6.
    // The normal is (0, 0.3, -0.4) / 0.5.
    expectHit(hit, 8.6f, {0, 1, 29}, {0, 0.6f, -0.8f});
    // Near the corner (x 1, y 1, z 29): offsets 0.2 and 0.2 across, 0.5 radius.
    const float dz = std::sqrt(0.25f - 0.08f);
    ASSERT_TRUE(b.sphereCast({1.2f, 1.2f, 20}, 0.5f, {0, 0, 1}, hit, 100));
    expectHit(hit, 9 - dz, {1, 1, 29}, Vec3{0.2f, 0.2f, -dz} / 0.5f);
}

// Three spheres stand in line at z 3, 6 and 9, so the one that answers shows which filter applied.
// Only the first is a trigger and only the second is moved off the default layer 0.
TEST_F(PhysicsTest, QueriesFilterOnLayerTriggerAndState) {
    SphereCollider& zone = sphere("Zone", {0, 0, 3});
    zone.isTrigger = true;
    SphereCollider& reef = sphere("Reef", {0, 0, 6});
    reef.layer = 2;
    SphereCollider& rock = sphere("Rock", {0, 0, 9});
    RaycastHit hit;
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::string s;
        for (const RaycastHit& h : hits) s += h.collider->gameObject().name() + " ";
        return s;
    };

    // By default a ray passes through triggers, so it skips the nearer zone.
    ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &reef);
    ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, hit, PhysicsWorld::kInfinity, ~(1u << 2)));
    EXPECT_EQ(hit.collider, &rock);
    ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~0u, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, &zone);
    EXPECT_FALSE(world->raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << 5, QueryTriggers::Collide));
    // Hits come back nearest first, which the joined names depend on.
    EXPECT_EQ(names(world->raycastAll({0, 0, 0}, {0, 0, 1})), "Reef Rock ");
    EXPECT_EQ(names(world->raycastAll({0, 0, 0}, {0, 0, 1}, 100, ~0u, QueryTriggers::Collide)),
              "Zone Reef Rock ");
    // The surfaces begin at 5.5 and 8.5, so a range of 7 reaches only the first solid sphere.
    EXPECT_EQ(names(world->raycastAll({0, 0, 0}, {0, 0, 1}, 7)), "Reef ");
    EXPECT_TRUE(world->raycastAll({0, 0, 0}, {0, 0, 0}).empty());  // no direction, no ray
    EXPECT_TRUE(world->sphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 100, 1u << 0));
    EXPECT_EQ(hit.collider, &rock);

    std::vector<Collider*> found;
    // The centre is 1.5 from both the zone and the reef, each of radius 0.5, so both gaps are 1. A
    // radius of 1.1 reaches the two of them and 0.9 reaches neither. Unlike a ray, this query
    // counts triggers unless told otherwise.
    EXPECT_EQ(world->overlapSphere({0, 0, 4.5f}, 1.1f, found), 2);  // triggers included
    EXPECT_EQ(world->overlapSphere({0, 0, 4.5f}, 1.1f, found, 1u << 2), 1);
    EXPECT_EQ(found[0], &reef);
    EXPECT_EQ(world->overlapSphere({0, 0, 4.5f}, 0.9f, found), 0);

    // Disabling the component and deactivating the object must each hide a collider at once, with
    // no step in between.
    reef.setEnabled(false);
    rock.gameObject().setActive(false);
    EXPECT_FALSE(world->raycast({0, 0, 0}, {0, 0, 1}, hit));
    reef.setEnabled(true);
    ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &reef);
}

TEST_F(PhysicsTest, HitReportsTheBodyOfACompoundObject) {
    GameObject& fish = object("Fish", {0, 0, 5});
    Rigidbody& body = fish.addComponent<Rigidbody>();
    body.useGravity = false;
    GameObject& head = engine.createObject("Head", &fish);
    // Puts the head at world z 4, so its surface is met at 3.5.
    head.transform().setLocalPosition({0, 0, -1});
    head.addComponent<SphereCollider>();
    SphereCollider& loose = sphere("Pebble", {3, 0, 5});

    RaycastHit hit;
    ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
    EXPECT_EQ(hit.rigidbody(), &body);
    // With a body above the collider the hit names the body's transform, not the head's. Without
    // one, as for the pebble, it falls back to the collider's own.
    EXPECT_EQ(hit.transform(), &fish.transform());
    ASSERT_TRUE(world->raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.transform(), &loose.transform());
}

TEST(PhysicsWorldInstall, LateInstallTakesInWhatIsAlreadyEnabled) {
    Engine other;
    other.registerScene("S", [](Scene& s) {
        s.createObject("Rock").addComponent<SphereCollider>();
        s.createObject("Body").addComponent<Rigidbody>();
    });
    // Loading before the install means that both components are enabled while no world exists to
    // register them, so install has to collect them itself.
    other.loadSceneNow(0);
    PhysicsWorld& late = PhysicsWorld::install(other);
    EXPECT_EQ(&PhysicsWorld::install(other), &late);  // a second install keeps the one world
    EXPECT_EQ(late.colliderCount(), 1u);
    EXPECT_EQ(late.bodyCount(), 1u);
    RaycastHit hit;
    EXPECT_TRUE(late.raycast({0, 0, -5}, {0, 0, 1}, hit));
}

// ---- bodies ----

TEST_F(PhysicsTest, GravityIntegratesSemiImplicitly) {
    GameObject& o = object("Fish", {0, 100, 0});
    Rigidbody& body = o.addComponent<Rigidbody>();
    const int n = 50;
    const float dt = engine.fixedDeltaTime();
    // Fifty steps of 0.02 make one second, so y ends at 100 - 9.81 * 0.51 = 94.997. Moving with
    // the old velocity would end at 95.193, far outside the tolerance.
    for (int i = 0; i < n; ++i) step();
    // Velocity first, then position from the new velocity: v = g t after each step and
    // y = y0 + g dt^2 n (n + 1) / 2 (explicit Euler would give n (n - 1) / 2).
    EXPECT_NEAR(body.velocity.y, -9.81f * dt * n, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 100 - 9.81f * dt * dt * n * (n + 1) / 2, 1e-3f);
    EXPECT_EQ(body.velocity.x, 0.0f);

    // Gravity is read afresh each step. Removing it stops the acceleration but keeps the speed
    // already gained.
    world->gravity = {0, 0, 0};
    const float y = o.transform().position().y;
    step();
    EXPECT_NEAR(o.transform().position().y, y + body.velocity.y * dt, 1e-4f);
}

TEST_F(PhysicsTest, BodiesWithoutGravityKinematicOrDisabledStayPut) {
    const float dt = engine.fixedDeltaTime();
    Rigidbody& drift = object("Drift").addComponent<Rigidbody>();
    drift.useGravity = false;
    drift.velocity = {1, 0, 0};
    Rigidbody& held = object("Held", {0, 5, 0}).addComponent<Rigidbody>();
    held.isKinematic = true;
    Rigidbody& off = object("Off", {0, 7, 0}).addComponent<Rigidbody>();
    off.setEnabled(false);
    // A kinematic body ignores forces, even a mode that would change the velocity at once.
    held.addForce({0, 100, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 10; ++i) step();
    EXPECT_NEAR(drift.transform().position().x, 10 * dt, 1e-5f);
    EXPECT_EQ(drift.transform().position().y, 0.0f);
    EXPECT_EQ(held.transform().position(), (Vec3{0, 5, 0}));
    EXPECT_EQ(held.velocity, Vec3{});
    EXPECT_EQ(off.transform().position(), (Vec3{0, 7, 0}));

    // The target is held until the next step carries it out.
    held.movePosition({1, 2, 3});
    EXPECT_EQ(held.transform().position(), (Vec3{0, 5, 0}));  // not before the step
    step();
    EXPECT_EQ(held.transform().position(), (Vec3{1, 2, 3}));
}

TEST_F(PhysicsTest, ForceModesAndDrag) {
    const float dt = engine.fixedDeltaTime();
    struct Case {
        ForceMode mode;
        // Impulse and VelocityChange act inside addForce, so both values are the same. Force and
        // Acceleration wait for the step and are spread over dt. The mass counts only for Force
        // and Impulse: 10 / 2 = 5.
        float velocityBeforeStep, velocityAfterStep;
    };
    // Mass 2, push of 10 along x.
    const Case cases[] = {
        {ForceMode::Force, 0, 5 * dt},
        {ForceMode::Acceleration, 0, 10 * dt},
        {ForceMode::Impulse, 5, 5},
        {ForceMode::VelocityChange, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = object("Body").addComponent<Rigidbody>();
        body.useGravity = false;
        body.mass = 2;
        body.addForce({10, 0, 0}, c.mode);
        EXPECT_FLOAT_EQ(body.velocity.x, c.velocityBeforeStep);
        step();
        EXPECT_FLOAT_EQ(body.velocity.x, c.velocityAfterStep);
        step();  // a force lasts one step only
        EXPECT_FLOAT_EQ(body.velocity.x, c.velocityAfterStep);
        engine.destroy(body.gameObject());
    }

    Rigidbody& slowed = object("Slowed").addComponent<Rigidbody>();
    slowed.useGravity = false;
    slowed.drag = 5;
    slowed.velocity = {4, 0, 0};
    step();
    // With dt 0.02 the factor is 1 - 5 * 0.02 = 0.9, which takes 4 down to 3.6.
    EXPECT_FLOAT_EQ(slowed.velocity.x, 4 * (1 - 5 * dt));
    // Here the factor would be 1 - 20 = -19, so it has to be held at zero.
    slowed.drag = 1000;  // more than one step's worth stops the body rather than reversing it
    step();
    EXPECT_EQ(slowed.velocity.x, 0.0f);

    Rigidbody& bad = object("Bad").addComponent<Rigidbody>();
    bad.mass = 0;
    // The mass is replaced by 1, so a push of 3 gives a velocity of 3 instead of a division by
    // zero.
    bad.addForce({3, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(bad.velocity.x, 3.0f);
    EXPECT_TRUE(logged("Rigidbody on \"Bad\": mass 0 is not a positive number; using 1"));
}

TEST_F(PhysicsTest, AngularVelocityTurnsTheBodyUnlessFrozen) {
    Rigidbody& spin = object("Spin").addComponent<Rigidbody>();
    spin.useGravity = false;
    // Drag is removed because any slowing would leave the turn short of a quarter.
    spin.angularDrag = 0;
    spin.angularVelocity = {0, kPi / 2, 0};  // a quarter turn a second about y
    Rigidbody& frozen = object("Frozen").addComponent<Rigidbody>();
    frozen.freezeRotation = true;
    frozen.angularVelocity = {0, kPi / 2, 0};
    for (int i = 0; i < 50; ++i) step();  // one second
    // A positive quarter turn about y carries forward, +z, onto +x.
    EXPECT_EQ(spin.transform().forward(), Vec3::right());
    EXPECT_EQ(frozen.transform().rotation(), Quat::identity());
}

// ---- triggers ----

TEST_F(PhysicsTest, TriggerEntryFiresOncePerEntryOnBothSides) {
    SphereCollider& zone = sphere("Zone", {0, 0, 0});
    zone.isTrigger = true;
    zone.gameObject().addComponent<TriggerProbe>().tag = "first";
    zone.gameObject().addComponent<TriggerProbe>().tag = "second";
    SphereCollider& fish = sphere("Fish", {5, 0, 0});
    fish.gameObject().addComponent<TriggerProbe>();
    Transform& t = fish.transform();

    step();
    EXPECT_TRUE(triggers.empty());
    t.setPosition({0.9f, 0, 0});  // spheres of 0.5 touch inside 1.0
    step();
    // The whole list is compared, so order counts too: both probes on the zone in the order they
    // were added, then the fish.
    EXPECT_EQ(triggers, (std::vector<std::string>{"Zone:first<-Fish", "Zone:second<-Fish",
                                                  "Fish:probe<-Zone"}));
    triggers.clear();
    for (int i = 0; i < 5; ++i) step();
    t.setPosition({0.2f, 0, 0});
    step();
    EXPECT_TRUE(triggers.empty()) << "staying inside is not a new entry";
    // The centres are now more than 1 apart, so the pair is forgotten. The probe logs entries
    // only, which is why leaving adds no line.
    t.setPosition({1.1f, 0, 0});
    step();
    EXPECT_TRUE(triggers.empty());
    t.setPosition({0.5f, 0, 0});
    step();
    EXPECT_EQ(triggers.size(), 3u);

    // Leaving by deactivation counts as leaving too.
    triggers.clear();
    fish.gameObject().setActive(false);
    // This step has to run while the fish is inactive, because it is where the world notices that
    // the pair has ended.
    step();
    fish.gameObject().setActive(true);
    step();
    EXPECT_EQ(triggers.size(), 3u);

    // Two solid colliders never trigger each other.
    triggers.clear();
    zone.isTrigger = false;
    // Moving apart first makes the return a fresh contact. Had the spheres stayed together,
    // silence would only show that the old pair was remembered.
    t.setPosition({5, 0, 0});
    step();
    t.setPosition({0, 0, 0});
    step();
    EXPECT_TRUE(triggers.empty());
}

TEST_F(PhysicsTest, TriggerReachesTheBodyOfAChildColliderButNotItsOwnParts) {
    GameObject& fish = object("Fish", {5, 0, 0});
    fish.addComponent<Rigidbody>().useGravity = false;
    fish.addComponent<TriggerProbe>();
    GameObject& tail = engine.createObject("Tail", &fish);
    // The tail stays at the fish's own position, well within the sense's radius of 2, so the two
    // overlap from the first step.
    tail.addComponent<SphereCollider>();
    tail.addComponent<TriggerProbe>();
    // A trigger sense on the same body touching its own tail must not fire.
    GameObject& sense = engine.createObject("Sense", &fish);
    auto& senseCollider = sense.addComponent<SphereCollider>();
    senseCollider.isTrigger = true;
    senseCollider.radius = 2;
    sense.addComponent<TriggerProbe>();
    step();
    EXPECT_TRUE(triggers.empty());

    SphereCollider& zone = sphere("Zone", {0, 0, 0});
    zone.isTrigger = true;
    fish.transform().setPosition({0.5f, 0, 0});
    step();
    // The sense and the tail each meet the zone; the fish's body hears both.
    std::sort(triggers.begin(), triggers.end());
    EXPECT_EQ(triggers, (std::vector<std::string>{"Fish:probe<-Zone", "Fish:probe<-Zone",
                                                  "Sense:probe<-Zone", "Tail:probe<-Zone"}));
}

TEST_F(PhysicsTest, ColliderDestroyedDuringTheOverlapDropsOutCleanly) {
    SphereCollider& zone = sphere("Zone", {0, 0, 0});
    zone.isTrigger = true;
    // The zone eats whatever swims in: it destroys the other object from inside the call-in.
    zone.gameObject().addComponent<TriggerProbe>().react = [this](TriggerProbe&, Collider& other) {
        engine.destroy(other.gameObject());
    };
    // This probe would log a line if the fish were still told of the zone after being destroyed in
    // the zone's reaction.
    sphere("Fish", {0.2f, 0, 0}).gameObject().addComponent<TriggerProbe>();
    step();
    // The fish is already on its way out, so it hears nothing more.
    EXPECT_EQ(triggers, (std::vector<std::string>{"Zone:probe<-Fish"}));
    // Destruction is deferred, and these frames let the collider leave the world before it is
    // counted.
    frames(3);
    EXPECT_EQ(world->colliderCount(), 1u);

    // A new fish in the very same place (its slot may be reused) is a new entry.
    triggers.clear();
    sphere("Fish2", {0.2f, 0, 0});
    step();
    EXPECT_EQ(triggers, (std::vector<std::string>{"Zone:probe<-Fish2"}));

    // Destroying the trigger itself while something stays inside it.
    triggers.clear();
    // Twenty units away, so the first zone and its reaction play no part. This zone has no probe,
    // hence a single line from the stayer.
    GameObject& zone2 = object("Zone2", {20, 0, 0});
    zone2.addComponent<SphereCollider>().isTrigger = true;
    sphere("Stayer", {20, 0, 0}).gameObject().addComponent<TriggerProbe>();
    step();
    EXPECT_EQ(triggers, (std::vector<std::string>{"Stayer:probe<-Zone2"}));
    engine.destroy(zone2);
    // The remembered pair now has a destroyed half. Further steps must drop it without reporting
    // anything.
    frames(5);
    EXPECT_EQ(triggers.size(), 1u);
    EXPECT_EQ(world->colliderCount(), 2u);  // the first zone and the stayer; Fish2 was eaten too
}

// Sweep and prune has to find exactly the pairs a test of every pair finds.
TEST_F(PhysicsTest, BroadPhaseFindsTheSamePairsAsTestingEveryPair) {
    // A fixed seed gives the same layout on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-12, 12), size(0.2f, 2.5f), angle(0, 360);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        // Heights are squeezed to within 3.6 of zero, which crowds the objects and yields more
        // overlaps.
        GameObject& o = object("C" + std::to_string(i), {pos(rng), pos(rng) * 0.3f, pos(rng)});
        o.transform().setEulerAngles({angle(rng), angle(rng), angle(rng)});
        Collider* c = nullptr;
        switch (i % 3) {
            case 0: {
                auto& s = o.addComponent<SphereCollider>();
                s.radius = size(rng);
                c = &s;
                break;
            }
            case 1: {
                auto& b = o.addComponent<BoxCollider>();
                b.size = {size(rng), size(rng), size(rng)};
                c = &b;
                break;
            }
            default: {
                auto& cap = o.addComponent<CapsuleCollider>();
                cap.radius = size(rng) * 0.5f;
                cap.height = size(rng) * 2;
                // For i of 2, 5, 8, 11 and 14 this gives 2, 0, 0, 1 and 1, so capsules lie along
                // all three axes.
                cap.direction = i % 5 % 3;
                c = &cap;
            }
        }
        // Every fourth object is a trigger while shapes repeat every third, so all three kinds of
        // shape occur both as triggers and as solids.
        c->isTrigger = i % 4 == 0;
        o.addComponent<TriggerProbe>();
        all.push_back(c);
    }
    // The reference count comes from the exact overlap test on every pair with at least one
    // trigger. Each pair adds 2, as both objects carry a probe and there are no bodies to pass an
    // event on to.
    int expected = 0;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if ((all[i]->isTrigger || all[j]->isTrigger) && all[i]->overlaps(*all[j]))
                expected += 2;
    // Guards against a layout so sparse that the comparison would prove little.
    ASSERT_GT(expected, 20);
    step();
    EXPECT_EQ(static_cast<int>(triggers.size()), expected);
    triggers.clear();
    // Nothing has moved, so each pair must be recognised as already inside.
    step();
    EXPECT_TRUE(triggers.empty());
}

// Pairwise shape overlap, the narrow phase the triggers rest on.
TEST(ColliderShapes, OverlapAtTheBoundary) {
    auto sphereAt = [](Vec3 c, float r) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Sphere;
        // A sphere is a capsule whose two end points coincide, so both must be set.
        s.a = s.b = c;
        s.radius = r;
        return s;
    };
    auto boxAt = [](Vec3 c, Vec3 half, Quat q = {}) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.center = c;
        s.halfExtents = half;
        s.rotation = q;
        return s;
    };
    ColliderShape cap;
    cap.kind = ColliderShape::Kind::Capsule;
    // The ends are the centres of the caps, not the tips. With radius 0.5 this capsule reaches y
    // 1.5, so a sphere of radius 0.5 at y 2.01 stays 0.01 clear.
    cap.a = {0, -1, 0};
    cap.b = {0, 1, 0};
    cap.radius = 0.5f;
    const Quat turned = fromEuler(0, 45, 0);
    // Half the diagonal of a square face of side 2, which is how far a box turned 45 degrees
    // reaches. Against an upright box the limit is diag + 1, and between two turned boxes edge to
    // edge it is 2 * diag. The cases sit 0.01 to either side.
    const float diag = std::sqrt(2.0f);
    struct Case {
        const char* name;
        ColliderShape s, t;
        bool overlap;
    };
    // The edge cases need more than face normals. One edge runs along x and the other along z, and
    // when just apart the boxes still overlap along each face direction. Only the cross product of
    // the two edges, the y axis, shows the gap.
    const Case cases[] = {
        {"spheres just touching", sphereAt({0, 0, 0}, 1), sphereAt({1.999f, 0, 0}, 1), true},
        {"spheres apart", sphereAt({0, 0, 0}, 1), sphereAt({2.01f, 0, 0}, 1), false},
        {"sphere by the capsule's side", cap, sphereAt({0.99f, 0.8f, 0}, 0.5f), true},
        {"sphere over the capsule's tip", cap, sphereAt({0, 2.01f, 0}, 0.5f), false},
        {"capsules crossing", cap, [] {
             // The axes pass 0.9 apart in z and the radii add up to 0.95, so the capsules meet
             // where they cross, far from the end points of this one.
             ColliderShape c;
             c.kind = ColliderShape::Kind::Capsule;
             c.a = {-3, 0, 0.9f};
             c.b = {3, 0, 0.9f};
             c.radius = 0.45f;
             return c;
         }(), true},
        // The corner is sqrt(0.75) = 0.866 from the sphere's centre.
        {"sphere off a box corner", boxAt({0, 0, 0}, {1, 1, 1}), sphereAt({1.5f, 1.5f, 1.5f}, 0.8f),
         false},
        {"sphere on a box corner", boxAt({0, 0, 0}, {1, 1, 1}), sphereAt({1.5f, 1.5f, 1.5f}, 0.9f),
         true},
        {"capsule lying above a box", boxAt({0, 0, 0}, {1, 1, 1}), [] {
             // The underside is at 1.6 - 0.55 = 1.05, just above the box top at 1.
             ColliderShape c;
             c.kind = ColliderShape::Kind::Capsule;
             c.a = {-5, 1.6f, 0};
             c.b = {5, 1.6f, 0};
             c.radius = 0.55f;
             return c;
         }(), false},
        {"capsule through a box", boxAt({0, 0, 0}, {1, 1, 1}), [] {
             // Both ends lie well outside, but the midpoint (0, 0.2, 0) is inside the box, so
             // testing the ends alone would miss it.
             ColliderShape c;
             c.kind = ColliderShape::Kind::Capsule;
             c.a = {-5, 0.2f, 3};
             c.b = {5, 0.2f, -3};
             c.radius = 0.1f;
             return c;
         }(), true},
        {"turned boxes corner to face", boxAt({0, 0, 0}, {1, 1, 1}, turned),
         boxAt({diag + 0.99f, 0, 0}, {1, 1, 1}), true},
        {"turned boxes apart", boxAt({0, 0, 0}, {1, 1, 1}, turned),
         boxAt({diag + 1.01f, 0, 0}, {1, 1, 1}), false},
        {"box edges crossing", boxAt({0, 0, 0}, {1, 1, 1}, fromEuler(45, 0, 0)),
         boxAt({0, 2 * diag - 0.01f, 0}, {1, 1, 1}, fromEuler(0, 0, 45)), true},
        {"box edges just apart", boxAt({0, 0, 0}, {1, 1, 1}, fromEuler(45, 0, 0)),
         boxAt({0, 2 * diag + 0.01f, 0}, {1, 1, 1}, fromEuler(0, 0, 45)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shapesOverlap(c.s, c.t), c.overlap);
        // The answer must not depend on the order of the arguments, so each mixed pair is also
        // tried the other way round.
        EXPECT_EQ(shapesOverlap(c.t, c.s), c.overlap);
    }
}

}  // namespace
