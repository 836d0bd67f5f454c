#pragma once
// One level: its configuration (species, count, time, control scheme, start poses, objective
// text) and the kill counting against that objective. A level object sits inactive in the
// gameplay scene until the gameplay screen activates it; activation is what starts the level.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "shared/game_enums.h"
#include "shared/my_game_constants.h"

class Gameplay_Script_Handler;

class LevelModels : public rh::Behaviour<LevelModels> {
public:
    using levelType = LevelType;
    using killFishType = KillFishType;

    static constexpr double kLevelEndDelay = 5.0;

    bool cutSceneBool = false;
    levelType currentLevelType = levelType::Shark;
    killFishType currentLevelKillFishType = killFishType::mix;
    bool killOnly_currentLevelKillFishType_Bool = false;
    killFishType currentFish = killFishType::mix;
    int32_t total_Time = 60;
    int32_t total_Fish = 0;
    bool inCage = false;
    rh::Handle<rh::GameObject> vorl_Player;
    rh::Handle<rh::GameObject> vorl_Camera;
    rh::Handle<rh::GameObject> vorl_Cage;
    rh::Handle<rh::GameObject> vorl_PlayerPos;
    rh::Handle<rh::GameObject> vorl_CameraPos;
    rh::Handle<rh::GameObject> vorl_CagePos;
    std::string objective_Text;
    rh::Handle<Gameplay_Script_Handler> GP;

private:
    // Kept with the level's data; the on-screen feedback uses the objective dialog's captions.
    std::array<std::string, 4> right_KilledTexts{"Nice Shot", "Killed", "Perfect Shot", "Good"};
    std::string wrong_KilledText = "Wrong Fish";

public:
    rh::Handle<rh::GameObject> enemies;

    void awake() override;
    void onEnable() override;
    void start() override;
    void remapReferences(const rh::Remap& remap) override;

    void fish_Killed();
    void level_Initialize();
    void levelComplete();
    void levelFailed();
    void time_Over();
    rh::Routine waitLevelComplete();
    rh::Routine waitLevelFail();

    const std::array<std::string, 4>& rightKilledTexts() const { return right_KilledTexts; }
    const std::string& wrongKilledText() const { return wrong_KilledText; }

    // The objective dialog's species for a level species; empty for a value outside the enum.
    static std::optional<Fishes> dialogFishFor(killFishType species);
    // Unknown stored values fall back to the shark scheme.
    static MyGameConstants::ControlState controlsFor(levelType type);

    static void bind(rh::Binder<LevelModels>& b);

private:
    Gameplay_Script_Handler* screen(const char* forWhat);
};
