/*
 * Checks how a weapon set picks the held weapon: directly by slot, from an array of slot flags,
 * and by stepping forwards or backwards. The fixture builds a set with gaps, and its starting
 * selection is slot 1, so the tests can predict each result from the occupied slots 1, 4 and 6. A
 * selection that finds nothing returns -1 and leaves the held weapon as it was.
 */
#include <array>

#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_set.h"
#include "support/engine_fixture.h"

namespace rh::test {
namespace {

class WeaponSetTest : public EngineFixture {
protected:
    void SetUp() override {
        loadScene([this](Scene&) {
            GameObject& rigObj = engine.createObject("Weapons");
            set = &rigObj.addComponent<KitWeaponSet>();
            // Indices 0 to 9 exist and the index is the slot number. Slots that are not filled
            // below keep an empty handle.
            set->weapons.resize(10);
            // Slots 1, 4 and 6 hold weapons; slot 3 holds an object without one.
            for (int slot : {1, 4, 6}) {
                GameObject& w = engine.createObject("W" + std::to_string(slot), &rigObj);
                w.addComponent<KitWeapon>();
                set->weapons[static_cast<size_t>(slot)] = &w;
            }
            set->weapons[3] = &engine.createObject("Empty", &rigObj);
        });
        set->selectWeapon(1);
    }
    // Flags are stored from zero while slots count from one: {6, 4} sets f[5] and f[3]. Slots must
    // lie in 1 to 9, as the index is not checked.
    static std::array<bool, 9> flags(std::initializer_list<int> slots) {
        std::array<bool, 9> f{};
        for (int s : slots) f[static_cast<size_t>(s - 1)] = true;
        return f;
    }
    KitWeaponSet* set = nullptr;
};

TEST_F(WeaponSetTest, LowestFlaggedSlotThatHoldsAWeaponAndIsNotCurrent) {
    struct Case {
        std::initializer_list<int> flagged;
        int expected;
    };
    const Case cases[] = {
        {{1}, -1},        // already held
        {{3}, -1},        // no weapon there
        {{6, 4}, 4},      // lowest wins whatever the order
        {{1, 3, 6}, 6},
        {{2, 5, 7, 8, 9}, -1},
    };
    for (const Case& c : cases) {
        // Each case starts from slot 1 again. Otherwise the 4 chosen by {6, 4} would still be held
        // in the next case.
        set->selectWeapon(1);
        EXPECT_EQ(set->selectFromSlotFlags(flags(c.flagged)), c.expected);
        EXPECT_EQ(set->currentWeapon, c.expected < 0 ? 1 : c.expected);
    }
}

TEST_F(WeaponSetTest, SelectionShowsOnlyTheHeldWeaponAndStampsTheTime) {
    // 3.5 has an exact float value, so the stamp can be compared for equality.
    engine.setGameTime(3.5);
    set->selectWeapon(4);
    EXPECT_EQ(set->switchTime, 3.5f);
    EXPECT_TRUE(set->weapons[4]->activeSelf());
    EXPECT_FALSE(set->weapons[1]->activeSelf());
    EXPECT_EQ(set->currentWeaponComponent(), set->weapons[4]->getComponent<KitWeapon>());
    set->selectWeapon(3);  // empty: nothing changes
    // 42 lies beyond the ten slots and has to be ignored just like the empty one.
    set->selectWeapon(42);
    EXPECT_EQ(set->currentWeapon, 4);
}

TEST_F(WeaponSetTest, NextAndPreviousSkipEmptySlotsAndWrapAround) {
    // Forwards from 1 the order is 4, 6, then round to 1 and on to 4. The backward loop goes on
    // from that 4.
    for (int expected : {4, 6, 1, 4}) EXPECT_EQ(set->selectNext(+1), expected);
    for (int expected : {1, 6, 4}) EXPECT_EQ(set->selectNext(-1), expected);
    // The list shrinks to an empty slot 0 and the former slot 4 at index 1. The held number 4 no
    // longer fits the list, so slot 1 is selected before stepping.
    set->weapons = {Handle<GameObject>(), set->weapons[4]};
    set->selectWeapon(1);
    EXPECT_EQ(set->selectNext(+1), -1);  // the only weapon is already held
}

}  // namespace
}  // namespace rh::test
