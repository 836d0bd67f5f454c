// A warm playing scene allocates nothing per step: swimming, looking, fish schooling and spears
// stuck in place. Only spawning a spear may allocate; the test programs' counting allocator watches.

#include "support/allocation_counter.h"

#include "kit/kit_play_fixture.h"


namespace rh::test {
namespace {

class KitPlayAllocation : public KitPlayFixture {};

TEST_F(KitPlayAllocation, WarmSwimmingLookingAndSchoolingAllocateNothing) {
    build([&](Scene& s) {
        GameObject& group = makeGroup(s, "Level1", {0, 0, 40}, {30, 10, 30});
        for (int i = 0; i < 8; ++i)
            makeFish(s, group, "Fish" + std::to_string(i), {float(i) - 4, 0, 40},
                     i < 2 ? KitCharacterDamage::killFishType::shark
                           : KitCharacterDamage::killFishType::bluetang,
                     true);
        GameObject& wall = s.createObject("Rock");
        wall.transform().setPosition({0, 0.9f, -6});
        wall.addComponent<BoxCollider>().size = {4, 4, 1};
    });
    // Two spears into the rock behind the player, stuck before the count starts.
    rig.L->rotationX = 180;
    frames(2);
    rig.G->fireRate = 0.1f;
    rig.G->fireOnce();
    advance(0.2);
    rig.G->fireOnce();
    advance(0.5);
    for (KitSpear* s : spears()) ASSERT_TRUE(s->stuck());

    rig.in->moveForward("Down");
    rig.in->jumpButton_State("Down");
    engine.input().setScriptedAxis("Joystick Look X", 0.3f);
    advance(2.0);  // warm
    const long before = rh::test::allocationCount();
    advance(3.0);
    EXPECT_EQ(rh::test::allocationCount() - before, 0);

    const long beforeShot = rh::test::allocationCount();
    rig.G->fireOnce();
    EXPECT_GT(rh::test::allocationCount() - beforeShot, 0);  // the one place that may
}

}  // namespace
}  // namespace rh::test
