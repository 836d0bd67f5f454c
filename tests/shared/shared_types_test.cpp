/*
 * Pins down the shared game constants, the enum tables and the rewarded-video interface that other
 * code and stored data depend on. Most enum checks go through expectTable, which compares
 * hand-written rows with the lookups in both directions. Further tests cover rejected input and
 * the use of the same tables by the binding registry, and the static_asserts at the end fail the
 * build instead of a run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <type_traits>

#include "shared/game_enums.h"
#include "shared/my_game_constants.h"
#include "shared/rewarded_video_listenrer.h"

namespace {

TEST(MyGameConstants, StartsWithTheLevelDefaultsAndResets) {
    // The constants are static and shared by the whole program, so an earlier test could have left
    // them changed.
    MyGameConstants::resetForTests();
    EXPECT_EQ(MyGameConstants::Total_Fish_To_Be_Killed, 0);
    EXPECT_EQ(MyGameConstants::total_Enemies, 0);
    EXPECT_EQ(MyGameConstants::enemyHealth, 0);
    EXPECT_EQ(MyGameConstants::currentControls, MyGameConstants::sharkControls);
    EXPECT_TRUE(MyGameConstants::buttons_Visible);

    // Every field gets a value other than its default, so the second reset has something to undo
    // in each.
    MyGameConstants::Total_Fish_To_Be_Killed = 5;
    MyGameConstants::total_Enemies = 5;
    MyGameConstants::enemyHealth = 3;
    MyGameConstants::currentControls = MyGameConstants::ControlState::MixhuntingControls;
    MyGameConstants::buttons_Visible = false;
    MyGameConstants::resetForTests();
    EXPECT_EQ(MyGameConstants::Total_Fish_To_Be_Killed, 0);
    EXPECT_EQ(MyGameConstants::total_Enemies, 0);
    EXPECT_EQ(MyGameConstants::enemyHealth, 0);
    EXPECT_EQ(MyGameConstants::currentControls, MyGameConstants::sharkControls);
    EXPECT_TRUE(MyGameConstants::buttons_Visible);
}

// Scene data and saved replays store these as numbers, so a renumbered value breaks old files.
// Each row ties the enumerator, its stored number and its name together.
template <class E>
struct Row {
    const char* name;
    E enumerator;
    // Written out by hand and not taken from the enumerator, so renumbering the enum makes the row
    // fail.
    int value;
};

// Checks one enum against its complete list of rows. The sizes are compared first, so an entry
// added to the name table without a row here fails. Then each row is followed four ways:
// enumerator to number, enumerator to name, name to enumerator and number to enumerator.
template <class E>
void expectTable(std::initializer_list<Row<E>> want) {
    static_assert(sizeof(E) == 4, "stored as a 32-bit int");
    ASSERT_EQ(enumNames<E>().size(), want.size());
    for (const Row<E>& row : want) {
        // Adds the row's name to any failure below, since every row fails on the same source
        // lines.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.enumerator), row.value);
        EXPECT_EQ(enumName(row.enumerator), row.name);
        // Comparing with a filled optional checks in one step that the lookup succeeded and that
        // it found the right enumerator.
        EXPECT_EQ(enumFromName<E>(row.name), std::optional<E>(row.enumerator));
        EXPECT_EQ(enumFromValue<E>(row.value), std::optional<E>(row.enumerator));
    }
}

TEST(GameEnums, ValuesAndNames) {
    using K = KillFishType;
    // `mix` takes 0 here, so each fish sits one higher than in KitFishType: shark is 1 against 0,
    // eel 9 against 8. A number stored for one enum must not be read as the other. The spellings
    // are looked up exactly, so correcting one would break the text that uses it.
    expectTable<K>({{"mix", K::mix, 0},
                    {"shark", K::shark, 1},
                    {"baracuda", K::baracuda, 2},
                    {"mantaray", K::mantaray, 3},
                    {"sunfish", K::sunfish, 4},
                    {"tunafish", K::tunafish, 5},
                    {"stonefish", K::stonefish, 6},
                    {"napolean", K::napolean, 7},
                    {"bluetang", K::bluetang, 8},
                    {"eel", K::eel, 9}});
    using Kit = KitFishType;
    expectTable<Kit>({{"shark", Kit::shark, 0},
                      {"baracuda", Kit::baracuda, 1},
                      {"mantaray", Kit::mantaray, 2},
                      {"sunfish", Kit::sunfish, 3},
                      {"tunafish", Kit::tunafish, 4},
                      {"stonefish", Kit::stonefish, 5},
                      {"napolean", Kit::napolean, 6},
                      {"bluetang", Kit::bluetang, 7},
                      {"eel", Kit::eel, 8}});
    using F = Fishes;
    // A third order with capitalised names: Shark is 7 here, and the entry is Tuna, not tunafish.
    expectTable<F>({{"Baracuda", F::Baracuda, 0},
                    {"Bluetang", F::Bluetang, 1},
                    {"Eel", F::Eel, 2},
                    {"Mantaray", F::Mantaray, 3},
                    {"Napolean", F::Napolean, 4},
                    {"Stonefish", F::Stonefish, 5},
                    {"Sunfish", F::Sunfish, 6},
                    {"Shark", F::Shark, 7},
                    {"Tuna", F::Tuna, 8},
                    {"allfishes", F::allfishes, 9}});
    expectTable<LevelType>({{"Shark", LevelType::Shark, 0},
                            {"Island", LevelType::Island, 1},
                            {"Mix", LevelType::Mix, 2}});
    expectTable<BigBannerPosition>(
        {{"Left", BigBannerPosition::Left, 0}, {"Right", BigBannerPosition::Right, 1}});
    using C = MyGameConstants::ControlState;
    expectTable<C>({{"sharkControls", MyGameConstants::sharkControls, 0},
                    {"IslandControls", MyGameConstants::IslandControls, 1},
                    {"MixhuntingControls", MyGameConstants::MixhuntingControls, 2}});
}

TEST(GameEnums, UnknownNamesAndValuesAreRejected) {
    EXPECT_FALSE(enumFromName<KillFishType>("Shark").has_value());  // names are case-sensitive
    EXPECT_FALSE(enumFromName<Fishes>("shark").has_value());
    EXPECT_FALSE(enumFromName<LevelType>("").has_value());
    // KitFishType ends at eel = 8, so 9 is the first number past its end. The next two lines try
    // below zero and just past Right = 1.
    EXPECT_FALSE(enumFromValue<KitFishType>(9).has_value());
    EXPECT_FALSE(enumFromValue<KillFishType>(-1).has_value());
    EXPECT_FALSE(enumFromValue<BigBannerPosition>(2).has_value());
    // An unnamed number gives an empty name and no error, so callers have to test for it, for
    // instance with isNamedValue.
    EXPECT_EQ(enumName(static_cast<Fishes>(42)), "");
    EXPECT_FALSE(isNamedValue(static_cast<LevelType>(3)));
    EXPECT_TRUE(isNamedValue(LevelType::Mix));
}

TEST(GameEnums, TablesFeedTheBindingRegistry) {
    // Scene data and scenarios write enum fields as text; the registry reads our tables as is.
    const auto parsed = rh::parseBindValue(rh::ValueKind::Enum, "tunafish",
                                           enumNames<KillFishType>());
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(std::get<int>(*parsed), static_cast<int>(KillFishType::tunafish));
    EXPECT_EQ(rh::formatBindValue(rh::BindValue{static_cast<int>(Fishes::Tuna)},
                                  rh::ValueKind::Enum, enumNames<Fishes>()),
              "Tuna");
    // "Tuna" exists in Fishes but not in KillFishType, so the table passed in decides what is
    // accepted.
    EXPECT_FALSE(rh::parseBindValue(rh::ValueKind::Enum, "Tuna", enumNames<KillFishType>())
                     .has_value());
}

// These lookups run at compile time, so they must stay constexpr.
static_assert(enumFromName<KillFishType>("eel") == KillFishType::eel);
static_assert(enumName(Fishes::Stonefish) == "Stonefish");
static_assert(enumNames<MyGameConstants::ControlState>().size() == 3);
static_assert(std::is_abstract_v<RewardedVideoListenrer>);
// Lets a listener be deleted through a pointer to this interface with the derived destructor still
// running.
static_assert(std::has_virtual_destructor_v<RewardedVideoListenrer>);

}  // namespace
