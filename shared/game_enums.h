#pragma once
// Enumerations more than one component reads. The components that own them by name
// (LevelModels::levelType, LevelModels::killFishType, ObjectiveDialougVideo::fishes,
// KitCharacterDamage::killFishType) alias these with `using`, so a value keeps one type wherever
// it travels. All are stored as 32-bit ints, as in the scene data.
#include <array>
#include <cstdint>
#include <optional>

#include "shared/enum_info.h"
#include "shared/species_table.h"

enum class LevelType : int32_t { Shark = 0, Island = 1, Mix = 2 };

// The species, three ways, each made from the species table's rows (shared/species_table.h).
#define REEF_HUNT_SPECIES_ENUMERATOR(kit, ...) kit,
#define REEF_HUNT_SPECIES_DIALOG_ENUMERATOR(kit, dialog, place, ...) dialog = place,

// The level's species; 0 means any species counts, so the species start at 1.
enum class KillFishType : int32_t {
    mix = 0,
    REEF_HUNT_SPECIES(REEF_HUNT_SPECIES_ENUMERATOR)
};

// The fish's own species as its damage component knows it: no "any", so shark is 0. The kill
// report turns it into KillFishType by adding one.
enum class KitFishType : int32_t { REEF_HUNT_SPECIES(REEF_HUNT_SPECIES_ENUMERATOR) };

// The objective dialog's species, alphabetical with Shark and Tuna last; not the same order as
// either killFishType. "Any" follows the species.
enum class Fishes : int32_t {
    REEF_HUNT_SPECIES(REEF_HUNT_SPECIES_DIALOG_ENUMERATOR)
    allfishes = kSpeciesCount,
};

#undef REEF_HUNT_SPECIES_ENUMERATOR
#undef REEF_HUNT_SPECIES_DIALOG_ENUMERATOR

enum class BigBannerPosition : int32_t { Left = 0, Right = 1 };

template <>
struct EnumInfo<LevelType> {
    static constexpr std::array<rh::EnumName, 3> names{{{"Shark", 0}, {"Island", 1}, {"Mix", 2}}};
};

template <>
struct EnumInfo<KillFishType> {
    static constexpr std::array<rh::EnumName, kSpecies.size() + 1> names = [] {
        std::array<rh::EnumName, kSpecies.size() + 1> n{};
        n[0] = {kAnySpeciesKit, 0};
        for (size_t i = 0; i < kSpecies.size(); ++i) n[i + 1] = {kSpecies[i].kit, static_cast<int>(i) + 1};
        return n;
    }();
};

template <>
struct EnumInfo<KitFishType> {
    static constexpr std::array<rh::EnumName, kSpecies.size()> names = [] {
        std::array<rh::EnumName, kSpecies.size()> n{};
        for (size_t i = 0; i < kSpecies.size(); ++i) n[i] = {kSpecies[i].kit, static_cast<int>(i)};
        return n;
    }();
};

// In value order, as the dialog lists them.
template <>
struct EnumInfo<Fishes> {
    static constexpr std::array<rh::EnumName, kSpecies.size() + 1> names = [] {
        std::array<rh::EnumName, kSpecies.size() + 1> n{};
        for (size_t place = 0; place < kSpecies.size(); ++place)
            n[place] = {kSpecies[kSpeciesInDialogOrder[place]].dialog, static_cast<int>(place)};
        n[kSpecies.size()] = {kAnySpeciesDialog, kSpeciesCount};
        return n;
    }();
};

template <>
struct EnumInfo<BigBannerPosition> {
    static constexpr std::array<rh::EnumName, 2> names{{{"Left", 0}, {"Right", 1}}};
};

// Between the three numberings, and a species' row. Each is empty (or "any") for a value that
// names no species: scene data may hold numbers the game has never heard of.
constexpr std::optional<KitFishType> kitFishTypeOf(KillFishType k) {
    const int i = static_cast<int>(k) - 1;
    if (i < 0 || i >= kSpeciesCount) return std::nullopt;
    return static_cast<KitFishType>(i);
}
constexpr KillFishType killFishTypeOf(KitFishType k) {
    return static_cast<KillFishType>(static_cast<int>(k) + 1);
}
constexpr const Species* speciesRow(KitFishType k) {
    const int i = static_cast<int>(k);
    return i >= 0 && i < kSpeciesCount ? &kSpecies[static_cast<size_t>(i)] : nullptr;
}
constexpr const Species* speciesRow(KillFishType k) {
    const auto kit = kitFishTypeOf(k);
    return kit ? speciesRow(*kit) : nullptr;
}
// Mix is "all fishes".
constexpr std::optional<Fishes> dialogFish(KillFishType k) {
    if (k == KillFishType::mix) return Fishes::allfishes;
    const Species* s = speciesRow(k);
    if (!s) return std::nullopt;
    return static_cast<Fishes>(s->dialogPlace);
}
