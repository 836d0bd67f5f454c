/*
 * Looks up live objects in a scene and changes them: it restocks levels and sets level fields as a
 * scene is built, and deals damage to fish or the player during play. Level overrides collect in
 * two lists, and the hook added by install replays them on each built scene, fish first and then
 * fields. An override that cannot be applied is logged and skipped, so the rest still take effect.
 * The kill functions go through ApplyDamage, and killSpecies relies on killFish to turn down fish
 * that are not in play.
 */
#include "scenes/game_control.h"

#include <algorithm>

#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_player.h"

namespace scenes {

namespace {

// The position of a name is its species number, compared directly with currentFish, so the order
// must match that enum.
constexpr const char* kSpecies[] = {"shark", "baracuda", "mantaray", "sunfish", "tunafish",
                                    "stonefish", "napolean", "bluetang", "eel"};

int speciesIndex(const std::string& name) {
    for (int i = 0; i < 9; ++i)
        if (name == kSpecies[i]) return i;
    return -1;
}

// Level N (1-based in the game's own numbering) is totalLevels[N] of the gameplay screen.
LevelModels* levelOf(rh::Scene& scene, int level) {
    auto* screen = scene.findComponent<Gameplay_Script_Handler>(true);
    // Slot 0 passes this check, but it holds a bare placeholder without LevelModels, as does a
    // level left out of the data.
    if (!screen || level < 0 || level >= static_cast<int>(screen->totalLevels.size())) return nullptr;
    rh::GameObject* o = screen->totalLevels[static_cast<size_t>(level)].get();
    return o ? o->getComponent<LevelModels>() : nullptr;
}

// Takes the first match in search order; the catalogue fish are there so that each species has one
// to copy.
KitCharacterDamage* templateFor(rh::Scene& scene, int species) {
    std::vector<KitCharacterDamage*> all;
    scene.findComponents<KitCharacterDamage>(all, true);
    for (auto* d : all)
        if (static_cast<int>(d->currentFish) == species && !d->isDestroyed()) return d;
    return nullptr;
}

}  // namespace

bool isSpeciesName(const std::string& name) { return speciesIndex(name) >= 0; }

void LevelOverrides::install(rh::Engine& engine) {
    if (installed_) return;
    installed_ = true;
    // The hook keeps a pointer to this object, which must therefore outlive the engine's use of
    // it. Overrides added after install still count from the next scene build.
    engine.addSceneBuiltHook([this](rh::Scene& s) { apply(s); });
}

void LevelOverrides::apply(rh::Scene& scene) {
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
            KitCharacterDamage* t = templateFor(scene, speciesIndex(name));
            if (!t) {
                log.write("Scenario: no " + name + " in the gameplay scene to copy");
                continue;
            }
            templates.push_back({&t->gameObject(), count});
        }
        std::vector<rh::GameObject*> copies;
        for (auto& [tpl, count] : templates)
            for (int i = 0; i < count; ++i) {
                rh::GameObject& fish = scene.engine().instantiate(*tpl, &group);
                fish.setActive(true);
                copies.push_back(&fish);
            }
        // Old fish go only after the copying, since a template may be one of them. With shark 2
        // and eel 1, three copies stay and the other children go. Counting down keeps the
        // remaining indices valid if a child leaves the group.
        for (int i = group.childCount() - 1; i >= 0; --i) {
            rh::GameObject* c = group.child(i);
            if (std::find(copies.begin(), copies.end(), c) != copies.end()) continue;
            c->setActive(false);
            scene.engine().destroy(*c);
        }
    }
    for (const Field& f : fields_) {
        LevelModels* level = levelOf(scene, f.level);
        if (!level) {
            log.write("Scenario: no level " + std::to_string(f.level));
            continue;
        }
        const rh::FieldBinding* b = level->bindings().findField(f.field);
        // An unknown field gives no value here, so the binding is not dereferenced when null.
        auto v = b ? rh::parseBindValue(b->kind, f.value, b->enumNames) : std::nullopt;
        if (!b || !v) {
            log.write("Scenario: level " + std::to_string(f.level) + " field " + f.field + " cannot take " + f.value);
            continue;
        }
        b->set(*level, *v);
    }
}

bool killFish(rh::Engine& engine, rh::GameObject& fish, std::string& error) {
    auto* damage = fish.getComponent<KitCharacterDamage>();
    if (!damage) {
        error = "\"" + fish.name() + "\" is not a fish";
        return false;
    }
    if (!fish.activeInHierarchy() || damage->hitPoints <= 0) {
        error = "\"" + fish.name() + "\" is not alive";
        return false;
    }
    // Exceeds the remaining hit points whatever they are: a fish with 150 takes 1150.
    damage->ApplyDamage(damage->hitPoints + 1000.0f);
    return true;
}

// Returns -1 for an unknown species, but 0 when the species is known and none could be killed.
int killSpecies(rh::Engine& engine, const std::string& species, bool all, std::string& error) {
    int index = speciesIndex(species);
    if (index < 0) {
        error = "unknown species " + species;
        return -1;
    }
    int killed = 0;
    for (auto* d : engine.findObjectsOfType<KitCharacterDamage>()) {
        if (static_cast<int>(d->currentFish) != index || d->hitPoints <= 0 || d->isDestroyed()) continue;
        std::string ignored;
        if (!killFish(engine, d->gameObject(), ignored)) continue;
        ++killed;
        if (!all) break;
    }
    return killed;
}

bool hurtPlayer(rh::Engine& engine, float amount, std::string& error) {
    auto* player = engine.findObjectOfType<KitPlayer>();
    if (!player) {
        error = "no live player";
        return false;
    }
    // True means the damage was delivered, not that the player died.
    player->ApplyDamage(amount);
    return true;
}

}  // namespace scenes
