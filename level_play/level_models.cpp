/*
 * Runs one level from activation to its end dialog. Enabling publishes the kill target, places
 * player, camera and cage, and picks the dialog's fish; start then sets the timer and control
 * scheme and may open the objective. The kill hook drives fish_Killed, which counts total_Fish
 * down while the target stays in MyGameConstants. Both endings go through a routine that hides the
 * buttons, waits, and asks the gameplay screen for its dialog.
 */
#include "level_play/level_models.h"

#include "level_play/gameplay_script_handler.h"
#include "level_play/level_play_kit_hooks.h"
#include "level_play/objective_dialoug_video.h"
#include "player_control/input_control.h"

namespace {

// Copies position and rotation but not scale. An empty handle on either side leaves the target
// where it was, so a level may omit a start pose.
void copyPose(const rh::Handle<rh::GameObject>& target, const rh::Handle<rh::GameObject>& from) {
    rh::GameObject* t = target.get();
    rh::GameObject* f = from.get();
    if (!t || !f) return;
    t->transform().setPositionAndRotation(f->transform().position(), f->transform().rotation());
}

}  // namespace

std::optional<Fishes> LevelModels::dialogFishFor(killFishType species) { return dialogFish(species); }

MyGameConstants::ControlState LevelModels::controlsFor(levelType type) {
    switch (type) {
        case levelType::Shark: return MyGameConstants::sharkControls;
        case levelType::Island: return MyGameConstants::IslandControls;
        case levelType::Mix: return MyGameConstants::MixhuntingControls;
    }
    return MyGameConstants::sharkControls;
}

// Returns null after logging when the handle is empty, so callers must test the result. The
// pointer is fetched for each use and not kept, because the screen can disappear while a routine
// is waiting.
Gameplay_Script_Handler* LevelModels::screen(const char* forWhat) {
    Gameplay_Script_Handler* gp = GP.get();
    if (!gp) {
        engine().log().write("LevelModels: " + gameObject().name() + " has no gameplay screen (GP) for " +
                             forWhat);
    }
    return gp;
}

// Done on waking so the kit's kill and death reports have a receiver before play begins. Repeating
// it for another level is harmless, as services already present are kept.
void LevelModels::awake() { installLevelPlayKitHooks(engine()); }

void LevelModels::onEnable() {
    // The target has to be saved before any kill, because total_Fish is itself the countdown. The
    // counter and LevelResult both subtract the remaining fish from this saved number.
    MyGameConstants::Total_Fish_To_Be_Killed = total_Fish;
    if (auto* gp = screen("the kill counter")) gp->show_fish_killed("0/" + std::to_string(total_Fish));

    // Hidden first for all levels, so a cage left visible in the scene does not show up in a level
    // without one.
    if (rh::GameObject* cage = vorl_Cage.get()) cage->setActive(false);
    copyPose(vorl_Player, vorl_PlayerPos);
    copyPose(vorl_Camera, vorl_CameraPos);
    if (inCage) {
        if (rh::GameObject* cage = vorl_Cage.get()) cage->setActive(true);
        copyPose(vorl_Cage, vorl_CagePos);
    }

    if (currentLevelType == levelType::Island) {
        rh::GameObject* player = vorl_Player.get();
        if (auto* input = player ? player->getComponent<InputControl>() : nullptr)
            input->crouchHold = false;
        else
            engine().log().write("LevelModels: no InputControl on vorl_Player to clear crouch");
    }

    if (currentLevelKillFishType == killFishType::mix) engine().log().write("In mix case");
    // An empty result leaves the dialog's current fish as it was.
    if (auto fish = dialogFishFor(currentLevelKillFishType)) {
        if (auto* dialog = ObjectiveDialougVideo::_instance.get())
            dialog->currentfish = *fish;
        else
            engine().log().write("LevelModels: no objective dialog to show the level's fish");
    }
}

void LevelModels::start() {
    if (auto* gp = screen("the timer")) gp->set_TimerVal(static_cast<float>(total_Time));
    MyGameConstants::total_Enemies = total_Fish;
    MyGameConstants::currentControls = controlsFor(currentLevelType);
    // With a cutscene the objective is not opened here; level_Initialize has to be called
    // separately, and it is bound as an operation for that.
    if (!cutSceneBool) level_Initialize();
}

// Covers all the handles this class holds; a new handle field needs its own line here.
void LevelModels::remapReferences(const rh::Remap& remap) {
    remap.apply(vorl_Player);
    remap.apply(vorl_Camera);
    remap.apply(vorl_Cage);
    remap.apply(vorl_PlayerPos);
    remap.apply(vorl_CameraPos);
    remap.apply(vorl_CagePos);
    remap.apply(GP);
    remap.apply(enemies);
}

// Judges the kill by currentFish, which the caller must set beforehand, as LevelPlayKitHooks does.
// A wrong fish leaves the count alone and ends the level only when the strict flag is set; a right
// one lowers the count and updates the counter.
void LevelModels::fish_Killed() {
    auto feedback = [this](bool counted) {
        if (auto* dialog = ObjectiveDialougVideo::_instance.get())
            dialog->show_Fish_Killed(counted);
        else
            engine().log().write("LevelModels: no objective dialog for the kill feedback");
    };
    // A mix level accepts any species, so its strict flag has no effect.
    const bool wrong =
        currentLevelKillFishType != killFishType::mix && currentLevelKillFishType != currentFish;
    if (wrong) {
        feedback(false);
        if (killOnly_currentLevelKillFishType_Bool) {
            startRoutine(waitLevelFail());
        } else {
            engine().log().write("Ghalat fish maar di hai lekin chal koi ni chawla");
        }
        return;
    }

    // Counting goes on past zero: a kill inside the completion delay shows as 4/3, and only the
    // kill that lands exactly on zero starts the completion.
    total_Fish -= 1;
    if (total_Fish == 0) startRoutine(waitLevelComplete());
    // With a target of 3 and total_Fish just lowered to 1, the counter reads "2/3"; at zero it
    // reads "3/3".
    const int32_t target = MyGameConstants::Total_Fish_To_Be_Killed;
    if (auto* gp = screen("the kill counter"))
        gp->show_fish_killed(std::to_string(target - total_Fish) + "/" + std::to_string(target));
    feedback(true);
}

void LevelModels::level_Initialize() {
    if (auto* gp = screen("the objective dialog")) gp->display_objective_dailoug(objective_Text);
}

// Ends the level as won whatever the count says; total_Fish is not touched.
void LevelModels::levelComplete() { startRoutine(waitLevelComplete()); }

void LevelModels::levelFailed() { startRoutine(waitLevelFail()); }

// Opens the failure dialog at once, without the delay that waitLevelFail applies.
void LevelModels::time_Over() {
    engine().log().write("Implement Time Over Function");
    if (auto* gp = screen("the failure dialog")) gp->level_fail_dailoug();
}

// The buttons go before the wait, so they stay out of the way for the five seconds until the
// dialog. The screen is looked up again afterwards because the handle may have emptied meanwhile.
rh::Routine LevelModels::waitLevelComplete() {
    if (auto* gp = screen("the level end")) gp->hide_all_game_play_buttons();
    co_await rh::waitSeconds(kLevelEndDelay);
    if (auto* gp = screen("the completion dialog")) gp->level_complete_dailoug();
}

rh::Routine LevelModels::waitLevelFail() {
    if (auto* gp = screen("the level end")) gp->hide_all_game_play_buttons();
    co_await rh::waitSeconds(kLevelEndDelay);
    if (auto* gp = screen("the failure dialog")) gp->level_fail_dailoug();
}

// The strings are the registered names, independent of the C++ identifiers, so renaming a member
// does not change them.
void LevelModels::bind(rh::Binder<LevelModels>& b) {
    b.op("fish_Killed", &LevelModels::fish_Killed)
        .op("level_Initialize", &LevelModels::level_Initialize)
        .op("levelComplete", &LevelModels::levelComplete)
        .op("levelFailed", &LevelModels::levelFailed)
        .op("time_Over", &LevelModels::time_Over)
        .field("cutSceneBool", &LevelModels::cutSceneBool)
        .enumField("currentLevelType", &LevelModels::currentLevelType, enumNames<LevelType>())
        .enumField("currentLevelKillFishType", &LevelModels::currentLevelKillFishType,
                   enumNames<KillFishType>())
        .field("killOnly_currentLevelKillFishType_Bool",
               &LevelModels::killOnly_currentLevelKillFishType_Bool)
        .enumField("currentFish", &LevelModels::currentFish, enumNames<KillFishType>())
        .field("total_Time", &LevelModels::total_Time)
        .field("total_Fish", &LevelModels::total_Fish)
        .field("inCage", &LevelModels::inCage)
        .field("objective_Text", &LevelModels::objective_Text);
}
