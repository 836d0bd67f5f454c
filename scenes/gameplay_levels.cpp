// The level objects of the gameplay scene, built from the level data: each level with its start
// poses, its fish group (the swim volume) holding the fish, and the cut-scene director where the
// level opens with the cage going down. Also the dead-body templates and a catalogue of one fish
// for each species that scenarios copy from.
#include <array>
#include <string>

#include "level_play/cut_scene_architecture.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "level_play/remove_fish_body.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_fish_swim.h"
#include "platform/kit/kit_npc_ai.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "scenes/art/reef_dressing.h"
#include "scenes/art/scene_art.h"
#include "scenes/gameplay_parts.h"

namespace scenes::gameplay {

namespace {

const char* speciesName(KitFishType f) {
    return enumName(f).data();
}

// Spreads fish through the volume without clumping, the same way on every build.
float halton(int index, int base) {
    float f = 1, r = 0;
    for (int i = index + 1; i > 0; i /= base) {
        f /= static_cast<float>(base);
        r += f * static_cast<float>(i % base);
    }
    return r;
}

struct Shared {
    rh::Scene& s;
    Gameplay_Script_Handler& screen;
    const Rig& rig;
    std::array<rh::GameObject*, kSpecies.size()> deadBodies{};
};

rh::GameObject& fish(Shared& sh, const std::string& name, rh::GameObject& group,
                     KitFishType species, float hitPoints) {
    const Species& row = *speciesRow(species);
    rh::GameObject& f = sh.s.createObject(name, &group);
    // One body only: the kit counts a many-body character as a ragdoll, and a ragdoll's death
    // is never reported to the level.
    rh::Rigidbody& rb = f.addComponent<rh::Rigidbody>();
    rb.useGravity = false;
    rb.drag = 1;
    // A long fish gets a capsule along its swimming axis so a spear at its tail still hits.
    if (row.length > 0) {
        rh::CapsuleCollider& c = f.addComponent<rh::CapsuleCollider>();
        c.radius = row.radius;
        c.height = row.length;
        c.direction = 2;
    } else {
        f.addComponent<rh::SphereCollider>().radius = row.radius;
    }
    KitCharacterDamage& d = f.addComponent<KitCharacterDamage>();
    d.hitPoints = hitPoints;
    d.currentFish = static_cast<KitCharacterDamage::killFishType>(species);
    d.deadReplacement = sh.deadBodies[static_cast<size_t>(species)];
    f.addComponent<KitNpcAi>().playerObj = sh.rig.player;
    KitFishSwim& swim = f.addComponent<KitFishSwim>();
    swim.swimSpeed = row.swimSpeed;
    if (swim.predator()) {
        // Its bite is heard from its jaws, right at the player when it lands.
        rh::AudioSource& jaws = f.addComponent<rh::AudioSource>();
        jaws.spatialBlend = 0.8f;
        swim.biteSource = &jaws;
        swim.biteSound = rh::makeClip("shark_bite", 0.6f);
    }
    art::dressFish(f, species);
    return f;
}

void buildDeadBodies(Shared& sh) {
    rh::GameObject& root = sh.s.createObject("DeadBodies");
    root.setActive(false);
    for (int i = 0; i < kSpeciesCount; ++i) {
        const auto species = static_cast<KitFishType>(i);
        rh::GameObject& body =
            sh.s.createObject(std::string("DeadBody_") + speciesName(species), &root);
        // Sinks for a moment, then hangs in the water until it is cleared away.
        rh::Rigidbody& rb = body.addComponent<rh::Rigidbody>();
        rb.drag = 3;
        RemoveFishBody& remove = body.addComponent<RemoveFishBody>();
        remove.isNotShark = species != KitFishType::shark;
        if (species == KitFishType::shark) {
            rh::Animation& anim = body.addComponent<rh::Animation>();
            anim.addClip("Death", 2.0f, rh::WrapMode::ClampForever);
            anim.clip = "Death";
        }
        art::dressDeadBody(sh.s, body, species);
        body.setActive(false);
        sh.deadBodies[static_cast<size_t>(i)] = &body;
    }
}

void buildCatalogue(Shared& sh) {
    rh::GameObject& root = sh.s.createObject("FishCatalog");
    root.setActive(false);
    for (int i = 0; i < kSpeciesCount; ++i) {
        const auto species = static_cast<KitFishType>(i);
        fish(sh, std::string("Catalog_") + speciesName(species), root, species,
             kSpecies[static_cast<size_t>(i)].catalogueHitPoints);
    }
}

rh::GameObject& pose(rh::Scene& s, const std::string& name, rh::GameObject& level,
                     const PoseData& p) {
    rh::GameObject& o = s.createObject(name, &level);
    o.transform().setPositionAndRotation(p.position, rh::fromEuler(p.rotation));
    return o;
}

void buildCutScene(Shared& sh, const std::string& prefix, rh::GameObject& level, LevelModels& model,
                   const LevelData& d) {
    rh::GameObject& director = sh.s.createObject(prefix + "CutScene", &level);
    cutSceneArchitecture& cut = director.addComponent<cutSceneArchitecture>();
    rh::GameObject& rig = sh.s.createObject(prefix + "cutScene_Complete", &director);
    rh::GameObject& camObj = sh.s.createObject(prefix + "CutSceneCamera", &rig);
    camObj.addComponent<rh::Camera>().depth = 3;
    camObj.transform().setPositionAndRotation(d.cage.position + rh::Vec3{0, 3, -6},
                                              rh::fromEuler(rh::Vec3{20, 0, 0}));
    cut.cutScene_Complete = &rig;
    cut.cageAnim = sh.rig.cage->getComponent<rh::Animator>();
    cut.LV = &model;
    // The cage goes down a second in, behind the loading overlay's last moment; play begins
    // once it has settled.
    rh::Animation& anim = director.addComponent<rh::Animation>();
    anim.addClip("CageCutScene", 5.0f, rh::WrapMode::Once);
    anim.clip = "CageCutScene";
    anim.addEvent("CageCutScene", 1.0f, "cageAnimStart");
    anim.addEvent("CageCutScene", 4.5f, "switch_To_FPS");
}

void buildLevel(Shared& sh, rh::GameObject& root, int number, const LevelData& d) {
    rh::Scene& s = sh.s;
    const std::string prefix = "L" + std::to_string(number) + "_";
    rh::GameObject& level = s.createObject("Level" + std::to_string(number), &root);
    level.setActive(false);
    LevelModels& m = level.addComponent<LevelModels>();
    m.cutSceneBool = d.cutScene;
    m.currentLevelType = d.type;
    m.currentLevelKillFishType = d.species;
    m.killOnly_currentLevelKillFishType_Bool = d.strict;
    m.total_Time = d.totalTime;
    m.total_Fish = d.totalFish;
    m.inCage = d.inCage;
    m.objective_Text = d.objective;
    m.GP = &sh.screen;
    m.vorl_Player = sh.rig.player;
    m.vorl_Camera = sh.rig.camera;
    m.vorl_Cage = sh.rig.cage;
    m.vorl_PlayerPos = &pose(s, prefix + "vorl_PlayerPos", level, d.player);
    m.vorl_CameraPos = &pose(s, prefix + "vorl_CameraPos", level, d.camera);
    m.vorl_CagePos = &pose(s, prefix + "vorl_CagePos", level, d.cage);

    // The group is the swim volume: its box is where the fish wander and never leave.
    rh::GameObject& group = s.createObject(prefix + "enemies", &level);
    group.transform().setPosition(d.volumeCenter);
    rh::BoxCollider& box = group.addComponent<rh::BoxCollider>();
    box.isTrigger = true;
    box.size = d.volumeSize;
    group.setActive(false);
    m.enemies = &group;
    int placed = 0;
    for (const FishData& f : d.fish) {
        for (int k = 1; k <= f.count; ++k, ++placed) {
            rh::GameObject& o = fish(sh, prefix + speciesName(f.species) + "_" + std::to_string(k),
                                     group, f.species, f.hitPoints);
            const rh::Vec3 spread{halton(placed, 2) - 0.5f, halton(placed, 3) - 0.5f,
                                  halton(placed, 5) - 0.5f};
            o.transform().setLocalPosition({spread.x * d.volumeSize.x * 0.8f,
                                            spread.y * d.volumeSize.y * 0.8f,
                                            spread.z * d.volumeSize.z * 0.8f});
        }
    }

    if (d.cutScene) buildCutScene(sh, prefix, level, m, d);
    art::dressLevel(s, level, number, d);
    sh.screen.totalLevels.emplace_back(&level);
}

}  // namespace

void buildLevels(rh::Scene& s, Gameplay_Script_Handler& screen, const Rig& rig,
                 const LevelSet& data) {
    Shared sh{s, screen, rig};
    buildDeadBodies(sh);
    // Before the levels, so a scenario that restocks a level copies these, not another level's.
    buildCatalogue(sh);

    rh::GameObject& root = s.createObject("Levels");
    // The game numbers levels from 1; element 0 is never selected.
    rh::GameObject& unused = s.createObject("Level0", &root);
    unused.setActive(false);
    screen.totalLevels.clear();
    screen.totalLevels.emplace_back(&unused);
    for (size_t i = 0; i < data.levels.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (data.levels[i]) {
            buildLevel(sh, root, number, *data.levels[i]);
            continue;
        }
        // Kept as an empty slot so the levels after it keep their numbers.
        rh::GameObject& hole = s.createObject("Level" + std::to_string(number), &root);
        hole.setActive(false);
        screen.totalLevels.emplace_back(&hole);
        s.engine().log().write("Level data: level " + std::to_string(number) + " is left out");
    }
}

}  // namespace scenes::gameplay
