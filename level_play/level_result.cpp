/*
 * Works out how a hunt went and writes it into the end dialogs. It polls each frame: the first
 * sign of a win freezes kills, time and shots into result_ and updates the stored bests, and the
 * dialogs' texts are filled when those dialogs become visible. Recording has to precede the
 * completion text, which reads only the frozen result. A failure takes a separate path that works
 * out a reason from the state of the player, level and timer.
 */
#include "level_play/level_result.h"

#include <algorithm>

#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "level_play/time_script.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_weapon.h"
#include "platform/ui/text.h"
#include "shared/my_game_constants.h"

namespace {

// Tests activity in the hierarchy, so a dialog that is switched on under an inactive parent still
// counts as hidden.
bool shown(const rh::Handle<rh::GameObject>& h) {
    const rh::GameObject* o = h.get();
    return o && o->activeInHierarchy();
}

}  // namespace

// Shows time used, then time left: with 60 seconds in total and 22 left, the first clock gets 38.
std::string LevelResult::huntLine(const HuntResult& r) {
    return std::to_string(r.kills) + " fish in " + clockText(r.totalTime - r.timeLeft) + " with " +
           clockText(r.timeLeft) + " left";
}

std::string LevelResult::aimLine(const HuntResult& r) {
    return std::to_string(r.shots) + (r.shots == 1 ? " spear, " : " spears, ") + std::to_string(r.hits) +
           (r.hits == 1 ? " hit" : " hits");
}

// The guns are collected once, so one created later is not counted. They are held as handles,
// which lets record skip a gun that has since gone.
void LevelResult::start() {
    // Both guns, the one in the hands and the one held back.
    for (KitWeapon* w : engine().findObjectsOfType<KitWeapon>(true)) weapons_.emplace_back(w);
}

// Finds the selected level through the gameplay screen. Null means no screen, an index outside the
// list, an empty slot or an object without LevelModels, so callers must check.
LevelModels* LevelResult::level() const {
    const Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
    if (!g) return nullptr;
    const int n = g->selectedLevel_Prefs;
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (n < 0 || n >= static_cast<int>(g->totalLevels.size())) return nullptr;
    rh::GameObject* o = g->totalLevels[static_cast<size_t>(n)].get();
    return o ? o->getComponent<LevelModels>() : nullptr;
}

// Takes the snapshot that the completion dialog shows. Setting recorded keeps update from calling
// it again, so kills and shots made during the level-end delay do not alter the result.
void LevelResult::record(const LevelModels& lv) {
    recorded = true;
    const TimeScript* timer = getComponent<TimeScript>();
    // Target minus remaining: 3 - 0 gives 3. If a further fish fell before this ran, the remainder
    // is -1 and the result is 4.
    result_.kills = MyGameConstants::Total_Fish_To_Be_Killed - lv.total_Fish;
    result_.totalTime = lv.total_Time;
    // The fraction is dropped, so 12.9 becomes 12, and a timer below zero counts as 0.
    result_.timeLeft = timer ? std::max(0, static_cast<int>(timer->TimerVal)) : 0;
    result_.shots = result_.hits = 0;
    for (const auto& h : weapons_)
        if (const KitWeapon* w = h.get()) {
            result_.shots += w->shotsFired;
            result_.hits += w->spearHits;
        }
    kills = result_.kills;
    shots = result_.shots;
    hits = result_.hits;
    timeLeft = result_.timeLeft;
    stars = starsFor(result_);

    const Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
    const int n = g ? g->selectedLevel_Prefs : 0;
    rh::KeyValueStore& store = engine().store();
    // A missing record reads as 0, so a result of no stars is never written.
    if (stars > store.getInt(bestStarsKey(n), 0)) store.setInt(bestStarsKey(n), stars);
    const int used = result_.totalTime - result_.timeLeft;
    // Lower is better here, so the key's presence is tested separately: the default of 0 could
    // never be beaten. A first result is always stored; after that, 38 seconds replaces 40 but not
    // 35.
    if (!store.hasKey(bestTimeKey(n)) || used < store.getInt(bestTimeKey(n), 0)) store.setInt(bestTimeKey(n), used);
    engine().log().write("Level " + std::to_string(n) + " result: " + std::to_string(kills) + " kills, " +
                         std::to_string(timeLeft) + " s left, " + std::to_string(shots) + " shots, " +
                         std::to_string(hits) + " hits, " + std::to_string(stars) + " stars");
}

void LevelResult::update() {
    const Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
    if (!g) return;
    if (!recorded) {
        // The moment the last fish needed falls: the countdown runs on through the level's end.
        const LevelModels* lv = level();
        // A target of zero is not a win, or such a level would be recorded on its first frame. The
        // remainder is tested with <= because counting continues below zero.
        const bool won = lv && MyGameConstants::Total_Fish_To_Be_Killed > 0 && lv->total_Fish <= 0;
        // The visible dialog is a second trigger because levelComplete can end a level while fish
        // are still left to kill.
        if (won || (lv && shown(g->level_complete))) record(*lv);
    }
    // Placed after the recording step so that a dialog first seen in this frame gets the result
    // recorded in this same frame.
    if (!completionShown_ && shown(g->level_complete)) showCompletion();
    // Failure by itself records nothing, so a lost hunt does not change the stored bests.
    if (!failureShown_ && shown(g->level_fail)) showFailure();
}

void LevelResult::showCompletion() {
    completionShown_ = true;
    if (rh::Text* t = resultText.get()) t->setText(huntLine(result_));
    if (rh::Text* t = aimText.get()) t->setText(aimLine(result_));
    // With 2 stars, entries 0 and 1 are switched on and the rest off, which also clears any star
    // left active in the scene.
    for (size_t i = 0; i < starsEarned.size(); ++i)
        if (rh::GameObject* o = starsEarned[i].get()) o->setActive(static_cast<int>(i) < stars);
}

// The first matching cause wins, so a dead player is named even when the timer has run out as
// well.
std::string LevelResult::failReason() const {
    if (const KitPlayer* p = engine().findObjectOfType<KitPlayer>(true); p && p->dead())
        return "The diver was killed. Keep away from the predators' jaws.";
    if (const LevelModels* lv = level()) {
        const bool strict = lv->killOnly_currentLevelKillFishType_Bool &&
                            lv->currentLevelKillFishType != KillFishType::mix;
        if (strict && lv->currentFish != lv->currentLevelKillFishType)
            return std::string("Wrong fish! Only ") + speciesWords(lv->currentLevelKillFishType) +
                   " may be speared on this hunt.";
    }
    if (const TimeScript* timer = getComponent<TimeScript>(); timer && timer->TimerVal <= 0)
        return "Time ran out before the catch was in.";
    // Covers endings where none of the causes above holds, such as a direct call to levelFailed.
    return "The hunt is over.";
}

void LevelResult::showFailure() {
    // Set once, so the reason is worked out and logged a single time and later changes do not
    // rewrite it.
    failureShown_ = true;
    const std::string why = failReason();
    if (rh::Text* t = failReasonText.get()) t->setText(why);
    engine().log().write("Level failed: " + why);
}

void LevelResult::remapReferences(const rh::Remap& remap) {
    remap.apply(resultText);
    remap.apply(aimText);
    remap.apply(failReasonText);
    for (auto& h : starsEarned) remap.apply(h);
    // The guns found at start are handles too, so they need remapping along with the text and star
    // references.
    for (auto& h : weapons_) remap.apply(h);
}

void LevelResult::bind(rh::Binder<LevelResult>& b) {
    b.field("recorded", &LevelResult::recorded)
        .field("kills", &LevelResult::kills)
        .field("shots", &LevelResult::shots)
        .field("hits", &LevelResult::hits)
        .field("timeLeft", &LevelResult::timeLeft)
        .field("stars", &LevelResult::stars);
}
