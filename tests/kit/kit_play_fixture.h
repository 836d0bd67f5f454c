#pragma once
// A small playable scene: the real player rig (kit, input hub, weapon view) in a headless
// engine with the physics world, plus helpers for fish, levels and recorded kit hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_fish_swim.h"
#include "platform/kit/kit_npc_ai.h"
#include "platform/kit/kit_spear.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player_control/game_input_settings.h"
#include "player_control/player_rig.h"
#include "shared/my_game_constants.h"
#include "support/headless_fixture.h"

namespace rh::test {

struct RecordedKills : KitKillReport {
    std::vector<std::string> fish;
    std::vector<std::string> bodies;
    std::vector<float> bodyOffsets;  // dead body from living fish, at the report
    void characterKilled(KitCharacterDamage& dying, GameObject& deadBody) override {
        fish.push_back(dying.gameObject().name());
        bodies.push_back(deadBody.name());
        bodyOffsets.push_back(
            distance(deadBody.transform().position(), dying.transform().position()));
    }
};

struct RecordedDeaths : KitPlayerDeathHook {
    std::vector<double> times;
    void levelFailDelayElapsed(KitPlayer& player) override {
        times.push_back(player.engine().gameTime());
    }
};

class KitPlayFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        MyGameConstants::resetForTests();
        engine.input().setSettings(builtInGameInputSettings());
        engine.setService<KitKillReport>(kills);
        engine.setService<KitPlayerDeathHook>(deaths);
    }
    void TearDown() override { MyGameConstants::resetForTests(); }

    // Builds the rig and whatever `extra` adds, then runs the set-up frame.
    void build(std::function<void(Scene&)> extra = {}) {
        loadScene([this, extra](Scene& s) {
            buildPlayerRigObjects(engine, rig);
            rig.G->readyTime = 0;
            if (extra) extra(s);
        });
        frames(1);
    }

    // Level / group (with an optional trigger box as the swim volume) / fish.
    GameObject& makeGroup(Scene& s, const std::string& name, Vec3 center = {},
                          Vec3 boxSize = {}) {
        GameObject& level = s.createObject(name);
        GameObject& group = s.createObject("enemies", &level);
        group.transform().setPosition(center);
        if (boxSize.x > 0) {
            auto& box = group.addComponent<BoxCollider>();
            box.size = boxSize;
            box.isTrigger = true;
        }
        return group;
    }

    GameObject& makeFish(Scene& s, GameObject& group, const std::string& name, Vec3 pos,
                         KitCharacterDamage::killFishType species, bool swims) {
        GameObject& fish = s.createObject(name, &group);
        fish.transform().setPosition(pos);
        fish.addComponent<SphereCollider>().radius = 0.5f;
        // Held in place unless it swims (the swim makes its body kinematic itself).
        fish.addComponent<Rigidbody>().isKinematic = true;
        auto& dmg = fish.addComponent<KitCharacterDamage>();
        dmg.currentFish = species;
        auto& ai = fish.addComponent<KitNpcAi>();
        ai.playerObj = rig.player;
        if (swims) fish.addComponent<KitFishSwim>();
        GameObject& dead = s.createObject(name + "_dead");
        dead.setActive(false);
        dead.addComponent<Rigidbody>();
        dmg.deadReplacement = &dead;
        return fish;
    }

    std::vector<KitSpear*> spears() const { return engine.findObjectsOfType<KitSpear>(); }

    PlayerRig rig;
    std::shared_ptr<RecordedKills> kills = std::make_shared<RecordedKills>();
    std::shared_ptr<RecordedDeaths> deaths = std::make_shared<RecordedDeaths>();
};

}  // namespace rh::test
