/*
 * Keeps changes to the levels that are requested by name and applies them in two stages. setField
 * checks a word against the kFields table and stores a ready-made setter, while setFish stores a
 * list of species names and counts. applyTo then runs the setters on parsed level data, and
 * restock swaps the fish in a scene that already holds its levels. Both stages leave the stored
 * requests in place, so they can be applied again to fresh data or a rebuilt scene. Requests that
 * fit no level or fish are logged and skipped.
 */
#include "scenes/level_overrides.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "level_play/level_play_kit_hooks.h"
#include "platform/core/number_text.h"
#include "platform/kit/kit_character_damage.h"

namespace scenes {

namespace {

using Setter = std::function<void(LevelData&)>;

// One field of the level data: the key it has in levels.json, the level object's field it fills,
// what a value must be (for the error), and how a word becomes a setter (none when it does not fit
// the field, by the same rules the file's values follow).
struct FieldRule {
    // setField accepts either this name or the one in `field`.
    const char* key;
    const char* field;
    const char* takes;
    std::optional<Setter> (*parse)(const std::string& word);
};

// The member is a template argument, not a capture, so each field gets an ordinary function whose
// address fits FieldRule::parse. The returned setter holds the converted value and no longer needs
// the word.
template <class E, E LevelData::*Member>
std::optional<Setter> enumValue(const std::string& word) {
    const auto v = enumFromName<E>(word);
    if (!v) return std::nullopt;
    return Setter([e = *v](LevelData& d) { d.*Member = e; });
}

template <bool LevelData::*Member>
std::optional<Setter> boolValue(const std::string& word) {
    // Only these two exact spellings pass; "True" and "1" are refused.
    if (word != "true" && word != "false") return std::nullopt;
    return Setter([b = word == "true"](LevelData& d) { d.*Member = b; });
}

template <int LevelData::*Member>
std::optional<Setter> positiveValue(const std::string& word) {
    int n = 0;
    // The minimum of 1 repeats the one checkLevel applies to total_Time and total_Fish, so the two
    // must change together.
    if (!rh::parseNumber(word, n) || n < 1) return std::nullopt;
    return Setter([n](LevelData& d) { d.*Member = n; });
}

// Any word fits, even an empty one, just as the file check accepts any string.
std::optional<Setter> objectiveValue(const std::string& word) {
    return Setter([word](LevelData& d) { d.objective = word; });
}

// Poses and the volume have no entry, so setField reports them as unknown; the fish list goes
// through setFish.
constexpr FieldRule kFields[] = {
    {"type", "currentLevelType", "Shark, Island or Mix", &enumValue<LevelType, &LevelData::type>},
    {"species", "currentLevelKillFishType", "mix or a species",
     &enumValue<KillFishType, &LevelData::species>},
    {"strict", "killOnly_currentLevelKillFishType_Bool", "true or false", &boolValue<&LevelData::strict>},
    {"total_Time", "total_Time", "a whole number of seconds, at least 1", &positiveValue<&LevelData::totalTime>},
    {"total_Fish", "total_Fish", "a whole number, at least 1", &positiveValue<&LevelData::totalFish>},
    {"inCage", "inCage", "true or false", &boolValue<&LevelData::inCage>},
    {"cutSceneBool", "cutSceneBool", "true or false", &boolValue<&LevelData::cutScene>},
    {"objective", "objective_Text", "text", &objectiveValue},
};

// Level N (1-based in the game's own numbering) is totalLevels[N] of the gameplay screen.
LevelModels* levelOf(rh::Scene& scene, int level) {
    auto* screen = scene.findComponent<Gameplay_Script_Handler>(true);
    // The sign is tested before the cast, which would turn a negative level into a huge index.
    if (!screen || level < 0 || level >= static_cast<int>(screen->totalLevels.size())) return nullptr;
    rh::GameObject* o = screen->totalLevels[static_cast<size_t>(level)].get();
    return o ? o->getComponent<LevelModels>() : nullptr;
}

// Returns the first live match anywhere in the scene, or nullptr. Destroyed ones are skipped
// because restock may already have replaced the fish of an earlier request.
KitCharacterDamage* templateFor(rh::Scene& scene, KitFishType species) {
    std::vector<KitCharacterDamage*> all;
    scene.findComponents<KitCharacterDamage>(all, true);
    for (auto* d : all)
        if (speciesOf(*d) == species && !d->isDestroyed()) return d;
    return nullptr;
}

}  // namespace

// Creates the service on first use. The returned reference stays good after `made` goes out of
// scope because the engine was given a share in the object.
LevelOverrides& LevelOverrides::of(rh::Engine& engine) {
    if (auto* existing = engine.service<LevelOverrides>()) return *existing;
    auto made = std::make_shared<LevelOverrides>();
    engine.setService<LevelOverrides>(made);
    return *made;
}

// Checks the field and its value but not the level, which is known only once there is data to
// apply to. `error` is written only on failure: total_Time with "0" gives "level field total_Time
// takes a whole number of seconds, at least 1, not 0".
bool LevelOverrides::setField(int level, const std::string& field, const std::string& value, std::string& error) {
    for (const FieldRule& rule : kFields) {
        if (field != rule.key && field != rule.field) continue;
        std::optional<Setter> set = rule.parse(value);
        if (!set) {
            error = "level field " + field + " takes " + rule.takes + ", not " + value;
            return false;
        }
        // Requests are kept in order, so if a field is set twice the later value wins in applyTo.
        fields_.push_back({level, std::move(*set)});
        return true;
    }
    error = "a level has no field " + field;
    return false;
}

// Species names are not checked until restock looks for something to copy. If a level is given
// twice, the later list replaces the fish made for the earlier one.
void LevelOverrides::setFish(int level, std::vector<std::pair<std::string, int>> fish) {
    fish_.push_back({level, std::move(fish)});
}

void LevelOverrides::applyTo(LevelSet& data, rh::Log& log) const {
    for (const Field& f : fields_) {
        // Level 3 is entry 2 here, whereas levelOf uses the number as it stands. Level 0 wraps to
        // a huge index, but the f.level < 1 test refuses it first. A level rejected by the file
        // check is an empty entry and cannot be overridden.
        const size_t i = static_cast<size_t>(f.level - 1);
        if (f.level < 1 || i >= data.levels.size() || !data.levels[i]) {
            log.write("Scenario: no level " + std::to_string(f.level));
            continue;
        }
        f.set(*data.levels[i]);
    }
}

void LevelOverrides::restock(rh::Scene& scene) const {
    rh::Log& log = scene.engine().log();
    for (const Fish& f : fish_) {
        LevelModels* level = levelOf(scene, f.level);
        if (!level || !level->enemies) {
            log.write("Scenario: level " + std::to_string(f.level) + " has no fish group to replace");
            continue;
        }
        rh::GameObject& group = *level->enemies;
        // Templates first: the level's own fish may be the only ones of their kind.
        std::vector<std::pair<rh::GameObject*, int>> templates;
        for (const auto& [name, count] : f.fish) {
            const auto species = enumFromName<KitFishType>(name);
            KitCharacterDamage* t = species ? templateFor(scene, *species) : nullptr;
            // An unknown name and a species with no live fish end the same way: that entry is
            // skipped and the rest of the list still applies.
            if (!t) {
                log.write("Scenario: no " + name + " in the gameplay scene to copy");
                continue;
            }
            templates.push_back({&t->gameObject(), count});
        }
        // The copies join the same group as the old fish, so this list is what tells them apart
        // during the clearing below.
        std::vector<rh::GameObject*> copies;
        for (auto& [tpl, count] : templates)
            for (int i = 0; i < count; ++i) {
                rh::GameObject& fish = scene.engine().instantiate(*tpl, &group);
                // A copy may come from an inactive fish, so it is switched on explicitly.
                fish.setActive(true);
                copies.push_back(&fish);
            }
        // Clearing comes last because a template may itself be a child of this group and must
        // survive until it is copied. Counting down keeps the remaining indexes valid if a child
        // leaves the group as it is destroyed.
        for (int i = group.childCount() - 1; i >= 0; --i) {
            rh::GameObject* c = group.child(i);
            if (std::find(copies.begin(), copies.end(), c) != copies.end()) continue;
            c->setActive(false);
            scene.engine().destroy(*c);
        }
    }
}

}  // namespace scenes
