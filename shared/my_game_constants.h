#pragma once
// State of the running level that several components read. It lives for the process and
// survives scene loads; each level overwrites what it uses.
#include <array>
#include <cstdint>

#include "shared/enum_info.h"

class MyGameConstants {
public:
    // Unscoped so both MyGameConstants::sharkControls and
    // MyGameConstants::ControlState::sharkControls read as the game writes them.
    enum ControlState : int32_t { sharkControls = 0, IslandControls = 1, MixhuntingControls = 2 };

    static int32_t Total_Fish_To_Be_Killed;
    static int32_t total_Enemies;
    static int32_t enemyHealth;
    static ControlState currentControls;
    static bool buttons_Visible;

    // Process-wide values leak from one test to the next; fixtures call this to start clean.
    static void resetForTests();

    MyGameConstants() = delete;
};

template <>
struct EnumInfo<MyGameConstants::ControlState> {
    static constexpr std::array<rh::EnumName, 3> names{
        {{"sharkControls", 0}, {"IslandControls", 1}, {"MixhuntingControls", 2}}};
};
