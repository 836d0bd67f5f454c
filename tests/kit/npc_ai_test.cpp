// The NPC's target stays on the player rig that is in use.
#include "platform/kit/kit_npc_ai.h"
#include "support/engine_fixture.h"

namespace {

class NpcAi : public rh::test::EngineFixture {
protected:
    // Players / Rigs / (the configured rig, "Diver Player"), and one fish.
    void build(const char* firstRig) {
        // The lambda assigns first, second and ai from the scene being loaded, so a test may call
        // build() again, but pointers saved from an earlier call must not be used afterwards.
        loadScene([this, firstRig](rh::Scene& s) {
            rh::GameObject& players = s.createObject("Players");
            rh::GameObject& rigs = s.createObject("Rigs", &players);
            first = &s.createObject(firstRig, &rigs);
            second = &s.createObject("Diver Player", &rigs);
            ai = &s.createObject("Fish").addComponent<KitNpcAi>();
            ai->playerObj = first;
        });
    }
    rh::GameObject* first = nullptr;
    rh::GameObject* second = nullptr;
    KitNpcAi* ai = nullptr;
};

TEST_F(NpcAi, TargetFollowsTheConfiguredPlayerEveryStep) {
    build("WW2 Player");
    // Starting on the other rig makes the check meaningful: without an update from playerObj the
    // target would still be second.
    ai->target = second;
    frames(2, 0.02);
    EXPECT_EQ(ai->target.get(), first);
}

TEST_F(NpcAi, InactiveWW2RigWithNoSecondChildUpTheTreeStaysTheTarget) {
    build("RFPS WW2 Player");
    first->setActive(false);
    frames(5, 0.02);
    // Its grandparent "Players" has one child only: nothing to switch to, said once.
    EXPECT_EQ(ai->playerObj.get(), first);
    EXPECT_EQ(ai->target.get(), first);
    // Five frames ran with the rig inactive, so a count of 1 shows that the fruitless search is
    // not reported again in later frames.
    EXPECT_EQ(loggedCount("KitNpcAi: no second rig beside RFPS WW2 Player"), 1);
}

TEST_F(NpcAi, SiblingIsTheSecondChildOfTheGrandparent) {
    loadScene([this](rh::Scene& s) {
        rh::GameObject& root = s.createObject("Root");
        rh::GameObject& holder = s.createObject("Holder", &root);
        // Going up from the rig gives Holder, then Root. Root's children are Holder and then
        // Other, so Other is the second child and the expected replacement.
        s.createObject("Other", &root);
        first = &s.createObject("WW2 Rig", &holder);
        ai = &s.createObject("Fish").addComponent<KitNpcAi>();
        ai->playerObj = first;
    });
    first->setActive(false);
    frames(3, 0.02);
    ASSERT_NE(ai->playerObj.get(), nullptr);
    EXPECT_EQ(ai->playerObj->name(), "Other");
    EXPECT_EQ(ai->target->name(), "Other");
    // One line over three frames: once playerObj is the active Other, the switch is not made
    // again.
    EXPECT_EQ(loggedCount("playerObj Other"), 1);
}

TEST_F(NpcAi, InactivePlayerWithoutWW2StaysTheTarget) {
    // Neither name contains the upper-case "WW2". The lower-case one shows that the match depends
    // on case.
    for (const char* name : {"Diver Player", "ww2 Player"}) {
        SCOPED_TRACE(name);
        build(name);
        first->setActive(false);
        frames(3, 0.02);
        EXPECT_EQ(ai->playerObj.get(), first);
        EXPECT_EQ(ai->target.get(), first);
    }
}

TEST_F(NpcAi, NoPlayerMeansNoTargetChange) {
    build("WW2 Player");
    // With playerObj empty there is nothing to follow, so a target set by hand has to survive the
    // frames.
    ai->playerObj.reset();
    ai->target = second;
    frames(2, 0.02);
    EXPECT_EQ(ai->target.get(), second);
}

}  // namespace
