#pragma once
// State of the running level that several components read. It lives as long as the engine (so
// every run starts from these values) and survives scene loads; each level overwrites what it
// uses.
#include <array>
#include <cstdint>

#include "platform/core/run_state.h"
#include "shared/enum_info.h"

class MyGameConstants {
public:
    // Unscoped so both MyGameConstants::sharkControls and
    // MyGameConstants::ControlState::sharkControls read as the game writes them.
    enum ControlState : int32_t { sharkControls = 0, IslandControls = 1, MixhuntingControls = 2 };

    static inline rh::EngineStatic<int32_t> Total_Fish_To_Be_Killed{0};
    static inline rh::EngineStatic<int32_t> total_Enemies{0};
    static inline rh::EngineStatic<int32_t> enemyHealth{0};
    static inline rh::EngineStatic<ControlState> currentControls{sharkControls};
    static inline rh::EngineStatic<bool> buttons_Visible{true};

    // Back to the starting values inside the running engine, for fixtures that reuse one.
    static void resetForTests();

    MyGameConstants() = delete;
};

template <>
struct EnumInfo<MyGameConstants::ControlState> {
    static constexpr std::array<rh::EnumName, 3> names{
        {{"sharkControls", 0}, {"IslandControls", 1}, {"MixhuntingControls", 2}}};
};
