// The species table walked row by row: each species reads the same through every numbering the
// game keeps, and has its mesh and its looks; a scene built on an engine that never registered
// the looks stops with the reason instead of drawing plain rectangles.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/ui/sprite_look_registry.h"
#include "scenes/art/species_models.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_builders.h"
#include "shared/game_enums.h"
#include "support/headless_fixture.h"

namespace {

TEST(SpeciesTable, EveryRowRoundTripsThroughEachNumbering) {
    std::set<std::string> names;
    for (int i = 0; i < kSpeciesCount; ++i) {
        const Species& row = kSpecies[static_cast<size_t>(i)];
        SCOPED_TRACE(std::string(row.kit));
        const auto kit = static_cast<KitFishType>(i);
        EXPECT_EQ(enumName(kit), row.kit);
        EXPECT_EQ(enumFromName<KitFishType>(row.kit), kit);

        const KillFishType kill = killFishTypeOf(kit);
        EXPECT_EQ(static_cast<int>(kill), i + 1);
        EXPECT_EQ(enumName(kill), row.kit);
        EXPECT_EQ(kitFishTypeOf(kill), kit);
        EXPECT_EQ(speciesRow(kill), &row);

        const std::optional<Fishes> dialog = dialogFish(kill);
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(enumName(*dialog), row.dialog);
        EXPECT_EQ(enumFromName<Fishes>(row.dialog), dialog);
        // The dialog's order leads back to the row: its objects are built in that order.
        EXPECT_EQ(kSpeciesInDialogOrder[static_cast<size_t>(*dialog)], static_cast<size_t>(i));

        // Every name a row gives is its own: no two species meet in data, the store or a sprite.
        for (auto [column, name] : {std::pair{"kit", row.kit}, {"dialog", row.dialog}, {"key", row.storeKey},
                                    {"name", row.logName}, {"badge", row.badge}})
            EXPECT_TRUE(names.insert(std::string(column) + ":" + std::string(name)).second) << name;
    }
    // "Any" stands apart from every species in each numbering, and nothing past the table reads
    // as one.
    EXPECT_EQ(dialogFish(KillFishType::mix), Fishes::allfishes);
    EXPECT_EQ(static_cast<int>(Fishes::allfishes), kSpeciesCount);
    EXPECT_EQ(kitFishTypeOf(KillFishType::mix), std::nullopt);
    for (int outside : {-1, kSpeciesCount + 1}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(kitFishTypeOf(static_cast<KillFishType>(outside)), std::nullopt);
        EXPECT_EQ(dialogFish(static_cast<KillFishType>(outside)), std::nullopt);
        EXPECT_EQ(speciesRow(static_cast<KitFishType>(outside)), nullptr);
    }
}

class SpeciesLooks : public rh::test::HeadlessFixture {};

TEST_F(SpeciesLooks, EveryRowHasItsMeshAndItsBadgeAndIndicatorInItsColour) {
    scenes::registerGameScenes(engine);
    const rh::SpriteLookRegistry& looks = rh::SpriteLookRegistry::of(engine);
    auto firstColour = [&](const std::string& sprite) {
        rh::RenderSnapshot snap;
        rh::ui_look::Context ctx{snap, 1, 0, {}, &looks};
        const bool drawn = looks.draw(ctx, sprite, {0, 0, 300, 80}, {1, 1, 1, 1});
        return drawn && !snap.ui.empty() ? snap.ui[0].color : rh::Color{};
    };
    std::set<std::string> meshes;
    for (int i = 0; i < kSpeciesCount; ++i) {
        const Species& row = kSpecies[static_cast<size_t>(i)];
        SCOPED_TRACE(std::string(row.kit));
        const auto kit = static_cast<KitFishType>(i);
        const rh::MeshData mesh = scenes::art::buildSpeciesMesh(kit);
        EXPECT_GT(mesh.indices.size(), 300u);
        EXPECT_EQ(mesh.name, "fish_" + std::string(row.kit));
        EXPECT_TRUE(meshes.insert(mesh.name).second);
        EXPECT_NE(scenes::art::speciesMaterial(kit).swim.mode, rh::SwimMode::None);

        const rh::Color colour{row.colour.r, row.colour.g, row.colour.b, 1};
        EXPECT_EQ(firstColour("badge_" + std::string(row.dialog)), colour);
        EXPECT_EQ(firstColour("indicator_" + std::string(row.dialog)), colour);
    }
    const rh::Color any{kAnySpeciesColour.r, kAnySpeciesColour.g, kAnySpeciesColour.b, 1};
    EXPECT_EQ(firstColour("badge_allfishes"), any);
    // Level cards are a family: any level number, and nothing that is not one.
    EXPECT_NE(firstColour("level_1"), rh::Color{});
    EXPECT_NE(firstColour("level_120"), rh::Color{});
    EXPECT_EQ(firstColour("level_x"), rh::Color{});
}

TEST_F(SpeciesLooks, ASceneBuiltWithoutTheLooksStopsWithTheReason) {
    for (auto* build : {&scenes::buildMainMenuScene, &scenes::buildGameplayScene}) {
        const int index = engine.registerScene("Bare" + std::to_string(engine.sceneCount()), *build);
        try {
            engine.loadSceneNow(index);
            ADD_FAILURE() << "built without the game's sprite looks";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("registerGameSpriteLooks"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
