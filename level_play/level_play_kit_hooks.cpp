/*
 * Connects the first-person kit's death events to the running level. A fish's death is traced to
 * its level through the object hierarchy, its species is stored there, the catch is logged, the
 * indicator is lit, and only then is the level told to count it. A player's death goes straight to
 * the gameplay screen's failure dialog. Installing registers one shared object for whichever of
 * the two services is absent.
 */
#include "level_play/level_play_kit_hooks.h"

#include <array>
#include <memory>

#include "level_play/catch_calendar.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "level_play/objective_dialoug_video.h"
#include "shared/catch_records.h"

namespace {

// The kit's species list is its own copy of the game's; the kill report relies on the two
// lining up value for value.
constexpr bool kitSpeciesMatchGame() {
    const auto& kit = KitCharacterDamage::killFishTypeNames;
    const auto& game = EnumInfo<KitFishType>::names;
    // Compared first so that the loop's index is valid in both tables.
    if (kit.size() != game.size()) return false;
    for (size_t i = 0; i < kit.size(); ++i)
        if (kit[i].name != game[i].name || kit[i].value != game[i].value) return false;
    return true;
}
// Stops the build when a species is added, renamed or renumbered on one side only, which would
// make the cast in characterKilled name the wrong fish.
static_assert(kitSpeciesMatchGame());

// Gives null when the fish has no grandparent or that object carries no LevelModels, so the
// nesting depth in the scene matters.
LevelModels* levelOf(KitCharacterDamage& dying) {
    rh::GameObject* grand = dying.gameObject().grandparent();
    return grand ? grand->getComponent<LevelModels>() : nullptr;
}

}  // namespace

void LevelPlayKitHooks::characterKilled(KitCharacterDamage& dying, rh::GameObject&) {
    rh::Engine& engine = dying.engine();
    LevelModels* level = levelOf(dying);
    if (!level) {
        engine.log().write("Kill report: no level two parents above " + dying.gameObject().name());
        return;
    }
    const int species = static_cast<int>(dying.currentFish);
    // The number also indexes kSpeciesRefs below, so it must lie inside the table.
    if (species >= 0 && species < kSpeciesCount) {
        // Must come before fish_Killed, which compares this field with the species the level asks
        // for.
        level->currentFish = killFishTypeOf(static_cast<KitFishType>(species));
        // Every fish speared goes in the catch log, the wrong one on a strict level too.
        recordCatch(engine.store(), level->currentFish, CatchCalendar::day(engine));
        if (auto* dialog = ObjectiveDialougVideo::_instance.get()) {
            // A pointer to member: the table row says which of the dialog's handles belongs to
            // this species.
            const auto indicator = ObjectiveDialougVideo::kSpeciesRefs[static_cast<size_t>(species)].indicator;
            if (rh::GameObject* shown = (dialog->*indicator).get())
                shown->setActive(true);
        } else {
            engine.log().write("Kill report: no objective dialog for the kill indicator");
        }
    }
    // Looked up afresh: the indicator's activation runs other components' call-ins.
    if (LevelModels* again = levelOf(dying)) again->fish_Killed();
}

void LevelPlayKitHooks::levelFailDelayElapsed(KitPlayer& player) {
    if (auto* screen = Gameplay_Script_Handler::gsh.get())
        screen->level_fail_dailoug();
    else
        player.engine().log().write("Player death: no gameplay screen to fail the level");
}

void installLevelPlayKitHooks(rh::Engine& engine) {
    const bool haveReport = engine.service<rh::KitKillReport>() != nullptr;
    const bool haveDeath = engine.service<rh::KitPlayerDeathHook>() != nullptr;
    // Each level calls this on waking, so later calls normally end here without creating another
    // object.
    if (haveReport && haveDeath) return;
    auto hooks = std::make_shared<LevelPlayKitHooks>();
    if (!haveReport) engine.setService<rh::KitKillReport>(hooks);
    if (!haveDeath) engine.setService<rh::KitPlayerDeathHook>(hooks);
}
