#pragma once
// Enumerations more than one component reads. The components that own them by name
// (LevelModels::levelType, LevelModels::killFishType, ObjectiveDialougVideo::fishes,
// KitCharacterDamage::killFishType) alias these with `using`, so a value keeps one type wherever
// it travels. All are stored as 32-bit ints, as in the scene data.
#include <array>
#include <cstdint>

#include "shared/enum_info.h"

enum class LevelType : int32_t { Shark = 0, Island = 1, Mix = 2 };

// The level's species; 0 means any species counts, so the species start at 1.
enum class KillFishType : int32_t {
    mix = 0,
    shark = 1,
    baracuda = 2,
    mantaray = 3,
    sunfish = 4,
    tunafish = 5,
    stonefish = 6,
    napolean = 7,
    bluetang = 8,
    eel = 9,
};

// The fish's own species as its damage component knows it: no "any", so shark is 0. The kill
// report turns it into KillFishType by adding one.
enum class KitFishType : int32_t {
    shark = 0,
    baracuda = 1,
    mantaray = 2,
    sunfish = 3,
    tunafish = 4,
    stonefish = 5,
    napolean = 6,
    bluetang = 7,
    eel = 8,
};

// The objective dialog's species, alphabetical with Shark and Tuna last; not the same order as
// either killFishType.
enum class Fishes : int32_t {
    Baracuda = 0,
    Bluetang = 1,
    Eel = 2,
    Mantaray = 3,
    Napolean = 4,
    Stonefish = 5,
    Sunfish = 6,
    Shark = 7,
    Tuna = 8,
    allfishes = 9,
};

enum class BigBannerPosition : int32_t { Left = 0, Right = 1 };

template <>
struct EnumInfo<LevelType> {
    static constexpr std::array<rh::EnumName, 3> names{{{"Shark", 0}, {"Island", 1}, {"Mix", 2}}};
};

template <>
struct EnumInfo<KillFishType> {
    static constexpr std::array<rh::EnumName, 10> names{{
        {"mix", 0},
        {"shark", 1},
        {"baracuda", 2},
        {"mantaray", 3},
        {"sunfish", 4},
        {"tunafish", 5},
        {"stonefish", 6},
        {"napolean", 7},
        {"bluetang", 8},
        {"eel", 9},
    }};
};

template <>
struct EnumInfo<KitFishType> {
    static constexpr std::array<rh::EnumName, 9> names{{
        {"shark", 0},
        {"baracuda", 1},
        {"mantaray", 2},
        {"sunfish", 3},
        {"tunafish", 4},
        {"stonefish", 5},
        {"napolean", 6},
        {"bluetang", 7},
        {"eel", 8},
    }};
};

template <>
struct EnumInfo<Fishes> {
    static constexpr std::array<rh::EnumName, 10> names{{
        {"Baracuda", 0},
        {"Bluetang", 1},
        {"Eel", 2},
        {"Mantaray", 3},
        {"Napolean", 4},
        {"Stonefish", 5},
        {"Sunfish", 6},
        {"Shark", 7},
        {"Tuna", 8},
        {"allfishes", 9},
    }};
};

template <>
struct EnumInfo<BigBannerPosition> {
    static constexpr std::array<rh::EnumName, 2> names{{{"Left", 0}, {"Right", 1}}};
};
