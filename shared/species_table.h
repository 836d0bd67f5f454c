#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// Every species of the game, one row each. The game counts species three ways, and each is
// made from these rows (shared/game_enums.h): KitFishType is the row's index, KillFishType the
// index plus one (0 is "any"), Fishes the row's dialog place. Everything else the game knows of
// a species is read from its row: names in data, the store and on screen, the look of its
// badge, its body and its swimming. Only its mesh lives elsewhere, in scenes/art, in an array
// of builders in this order that is checked against the table.
//
// The rows are a macro list so that the enumerators' names come from them too; kSpecies below is
// the same rows as constexpr data, which is what code reads.
//
// A new species is a row at the end (rows are stored numbers: never reorder them), its mesh
// builder, and its name in the kit's own list of fish (KitCharacterDamage::killFishType), which
// the engine keeps below the game and a static_assert holds to this table. Every text here is a
// literal, so a column's data() is a C string.
//
// A row, in order:
//   kit       the fish's own name: levels.json, the scene's objects ("DeadBody_shark"), the
//             mesh ("fish_shark"), KitFishType and KillFishType
//   dialog    the objective dialog's name: its objects and sprites ("Shark_UI2",
//             "badge_Shark", "indicator_Shark") and Fishes
//   place     the species' Fishes value: the dialog lists them alphabetically, Shark and Tuna
//             last (stored in scene data: never renumber; a new species takes the next place,
//             and "allfishes" always follows the last)
//   key       the catch log's store keys ("caught_shark", "firstCatch_shark")
//   name      the catch log's card          words   the level's goal ("SPEAR 5 SHARKS")
//   badge     the badge's caption           r g b   the badge's and indicator's colour
//   radius length   the body's collider (length 0: a sphere; else a capsule along z)
//   speed     cruising speed                hp      hit points of the catalogue's fish
//   stroke amplitude frequency wavelength   how the body moves as it swims
#define REEF_HUNT_SPECIES(row)                                                                     \
    row(shark, Shark, 7, "shark", "Shark", "sharks", "SHARK", 0.36f, 0.47f, 0.58f,                 \
        0.6f, 3.0f, 2.2f, 150, Tail, 0.28f, 0.7f, 3.2f)                                            \
    row(baracuda, Baracuda, 0, "barracuda", "Barracuda", "barracudas", "BARRACUDA",                \
        0.50f, 0.58f, 0.64f, 0.3f, 1.6f, 2.0f, 80, Tail, 0.09f, 1.3f, 1.4f)                        \
    row(mantaray, Mantaray, 3, "mantaray", "Manta ray", "manta rays", "MANTA RAY",                 \
        0.16f, 0.24f, 0.42f, 1.0f, 0, 1.2f, 100, Flap, 0.32f, 0.45f, 2.0f)                         \
    row(sunfish, Sunfish, 6, "sunfish", "Sunfish", "sunfish", "SUNFISH", 0.62f, 0.58f, 0.46f,      \
        0.8f, 0, 0.8f, 60, Tail, 0.16f, 0.6f, 2.0f)                                                \
    row(tunafish, Tuna, 8, "tuna", "Tuna", "tuna", "TUNA", 0.18f, 0.36f, 0.62f,                    \
        0.35f, 1.4f, 2.4f, 60, Tail, 0.12f, 2.2f, 1.2f)                                            \
    row(stonefish, Stonefish, 5, "stonefish", "Stonefish", "stonefish", "STONEFISH",               \
        0.55f, 0.38f, 0.26f, 0.3f, 0, 0.4f, 40, Tail, 0.015f, 0.5f, 1.0f)                          \
    row(napolean, Napolean, 4, "napoleon", "Napoleon fish", "napoleon fish", "NAPOLEON WRASSE",    \
        0.14f, 0.58f, 0.52f, 0.6f, 0, 1.0f, 90, Tail, 0.1f, 0.9f, 1.3f)                            \
    row(bluetang, Bluetang, 1, "bluetang", "Blue tang", "blue tangs", "BLUE TANG",                 \
        0.10f, 0.40f, 0.86f, 0.25f, 0, 1.6f, 30, Tail, 0.05f, 2.6f, 0.5f)                          \
    row(eel, Eel, 2, "eel", "Eel", "eels", "EEL", 0.40f, 0.48f, 0.20f,                             \
        0.2f, 2.0f, 1.0f, 50, Undulate, 0.13f, 0.9f, 0.8f)

// How a species' body moves as it swims (the renderer's swim modes, named here so the table
// needs no render header).
enum class SpeciesStroke { Tail, Flap, Undulate };

struct SpeciesColour {
    float r, g, b;
};

struct Species {
    std::string_view kit;
    std::string_view dialog;
    int dialogPlace;
    std::string_view storeKey;
    std::string_view logName;
    std::string_view words;
    std::string_view badge;
    SpeciesColour colour;
    float radius;
    float length;
    float swimSpeed;
    float catalogueHitPoints;
    SpeciesStroke stroke;
    float amplitude;
    float frequency;
    float wavelength;
};

#define REEF_HUNT_SPECIES_ROW(kit, dialog, place, key, name, words, badge, r, g, b, radius,       \
                              length, speed, hp, stroke, amplitude, frequency, wavelength)          \
    Species{#kit, #dialog, place, key, name, words, badge, {r, g, b}, radius, length, speed, hp,   \
            SpeciesStroke::stroke, amplitude, frequency, wavelength},
inline constexpr std::array kSpecies{REEF_HUNT_SPECIES(REEF_HUNT_SPECIES_ROW)};
#undef REEF_HUNT_SPECIES_ROW

inline constexpr int kSpeciesCount = static_cast<int>(kSpecies.size());

// What stands for "any species" where a species is asked for.
inline constexpr std::string_view kAnySpeciesKit = "mix";
inline constexpr std::string_view kAnySpeciesDialog = "allfishes";
inline constexpr std::string_view kAnySpeciesWords = "fish";
inline constexpr std::string_view kAnySpeciesBadge = "ANY FISH";
inline constexpr SpeciesColour kAnySpeciesColour{0.05f, 0.55f, 0.65f};

namespace species_table_detail {

constexpr bool distinct(std::string_view Species::*column) {
    for (size_t i = 0; i < kSpecies.size(); ++i)
        for (size_t j = i + 1; j < kSpecies.size(); ++j)
            if (kSpecies[i].*column == kSpecies[j].*column) return false;
    return true;
}

constexpr bool placesAreEachPlaceOnce() {
    for (int place = 0; place < kSpeciesCount; ++place) {
        int rows = 0;
        for (const Species& s : kSpecies) rows += s.dialogPlace == place;
        if (rows != 1) return false;
    }
    return true;
}

}  // namespace species_table_detail

static_assert(species_table_detail::distinct(&Species::kit), "two species share a kit name");
static_assert(species_table_detail::distinct(&Species::dialog), "two species share a dialog name");
static_assert(species_table_detail::distinct(&Species::storeKey), "two species share a store key");
static_assert(species_table_detail::placesAreEachPlaceOnce(),
              "the dialog places must number the species 0, 1, 2 ... each once");

// The species' rows in the dialog's order, by row index.
inline constexpr std::array<size_t, kSpecies.size()> kSpeciesInDialogOrder = [] {
    std::array<size_t, kSpecies.size()> order{};
    for (size_t i = 0; i < kSpecies.size(); ++i) order[static_cast<size_t>(kSpecies[i].dialogPlace)] = i;
    return order;
}();
