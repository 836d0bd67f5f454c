// NPC damage and death, and when the game's kill report runs.
#include <string>
#include <vector>

#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_npc_ai.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace {

// Records what the report could see at the moment it ran.
struct RecordingReport : rh::KitKillReport {
    // Names are stored as string copies and the rest as plain values, so an entry can still be
    // checked after the dying fish has been removed from the scene.
    struct Seen {
        std::string fish;
        std::string body;
        bool bodyActive;
        // True only while the fish is not destroyed and still has two parents above it, the group
        // and the level that makeFish builds.
        bool fishInPlace;
        rh::Vec3 bodyChildPos;
    };
    std::vector<Seen> calls;
    void characterKilled(KitCharacterDamage& dying, rh::GameObject& deadBody) override {
        rh::GameObject& fish = dying.gameObject();
        calls.push_back({fish.name(), deadBody.name(), deadBody.activeInHierarchy(),
                         !fish.isDestroyed() && fish.grandparent() != nullptr,
                         deadBody.child(0)->transform().localPosition()});
    }
};

class CharacterDamage : public rh::test::EngineFixture {
protected:
    // Members are initialised before the constructor body runs, so report already points at an
    // object here although it is declared last.
    CharacterDamage() { engine.setService<rh::KitKillReport>(report); }

    // level / group / fish, the fish with a fin child posed away from the template's.
    KitCharacterDamage& makeFish(rh::Scene& s, int bodies = 1, bool withDeadBody = true) {
        rh::GameObject& level = s.createObject("Level");
        rh::GameObject& group = s.createObject("enemies", &level);
        rh::GameObject& fish = s.createObject("Fish", &group);
        // A position away from the origin lets a test tell a body placed where the fish was from
        // one left at a default position.
        fish.transform().setPosition({4, 5, 6});
        s.createObject("Fin", &fish).transform().setLocalPosition({0, 0.5f, 0});
        fish.addComponent<rh::Rigidbody>();
        // Counting starts at 1 because the fish's own Rigidbody is the first. With bodies = 3 this
        // adds two bones, and bodyCount() is expected to return 3.
        for (int i = 1; i < bodies; ++i) s.createObject("Bone", &fish).addComponent<rh::Rigidbody>();
        auto& dmg = fish.addComponent<KitCharacterDamage>();
        fish.addComponent<KitNpcAi>();
        if (withDeadBody) {
            rh::GameObject& dead = s.createObject("DeadFish");
            // The template stays inactive while the spawned body is active. Both can carry the
            // same name, so activeSelf() is what separates them in the checks.
            dead.setActive(false);
            dead.addComponent<rh::Rigidbody>();
            // This fin keeps local position (0, 0, 0) while the living fish's fin sits at (0, 0.5,
            // 0), so the value read from a body shows whether the pose has been copied yet.
            s.createObject("Fin", &dead);
            dmg.deadReplacement = &dead;
        }
        return dmg;
    }

    std::shared_ptr<RecordingReport> report = std::make_shared<RecordingReport>();
};

TEST_F(CharacterDamage, FatalHitReportsOnceBetweenSpawningTheBodyAndCopyingThePose) {
    KitCharacterDamage* dmg = nullptr;
    loadScene([&](rh::Scene& s) { dmg = &makeFish(s); });
    EXPECT_EQ(dmg->bodyCount(), 1u);
    // The fish starts with 100 hit points, so 40 damage leaves 60 and must not report. The next 60
    // brings it to exactly zero, which already counts as fatal.
    dmg->ApplyDamage(40);
    EXPECT_TRUE(report->calls.empty());
    EXPECT_EQ(dmg->hitPoints, 60.0f);

    dmg->ApplyDamage(60);
    ASSERT_EQ(report->calls.size(), 1u);
    const auto& seen = report->calls[0];
    EXPECT_EQ(seen.fish, "Fish");
    EXPECT_EQ(seen.body, "DeadFish");
    EXPECT_TRUE(seen.bodyActive);
    EXPECT_TRUE(seen.fishInPlace);
    EXPECT_EQ(seen.bodyChildPos, (rh::Vec3{0, 0, 0}));  // pose not copied yet

    // A second spear in the same step finds no hit points left.
    dmg->ApplyDamage(50);
    EXPECT_EQ(report->calls.size(), 1u);
    // The fish can still be queried here because its removal completes only with the next frame.
    // Until then its AI must already be off.
    EXPECT_FALSE(dmg->getComponent<KitNpcAi>()->enabled());

    frames(1);
    EXPECT_EQ(engine.find("Fish", true), nullptr);
    std::vector<rh::GameObject*> bodies;
    engine.activeScene()->visit([&](rh::GameObject& o) {
        if (o.name() == "DeadFish" && o.activeSelf()) bodies.push_back(&o);
        return true;
    });
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->transform().position(), (rh::Vec3{4, 5, 6}));
    EXPECT_EQ(bodies[0]->child(0)->transform().localPosition(), (rh::Vec3{0, 0.5f, 0}));
}

TEST_F(CharacterDamage, DeathsOutsideThePlainPathWithABodyAreNotReported) {
    // No dead replacement: dies in place.
    KitCharacterDamage* plain = nullptr;
    // One body and no replacement leaves nothing to swap in, so the fish object has to survive the
    // following frame.
    loadScene([&](rh::Scene& s) { plain = &makeFish(s, 1, false); });
    plain->ApplyDamage(100);
    EXPECT_TRUE(report->calls.empty());
    frames(1);
    EXPECT_NE(engine.find("Fish"), nullptr);

    // Several bodies: the ragdoll takes it, once.
    KitCharacterDamage* rag = nullptr;
    // This fish does have a dead replacement, so the choice of the ragdoll comes from its three
    // bodies. The report list is shared with the first half of the test and must still be empty.
    loadScene([&](rh::Scene& s) { rag = &makeFish(s, 3); });
    EXPECT_EQ(rag->bodyCount(), 3u);
    rag->ApplyDamage(150);
    EXPECT_TRUE(rag->ragdollActive);
    EXPECT_TRUE(report->calls.empty());
    frames(1);
    EXPECT_NE(engine.find("Fish"), nullptr);
}

TEST_F(CharacterDamage, StuckSpearsDropFreeWhenTheBodyIsReplaced) {
    KitCharacterDamage* dmg = nullptr;
    rh::GameObject* spear = nullptr;
    rh::Rigidbody* spearBody = nullptr;
    // The spear is set up by hand in its stuck state: a child of the fish, kinematic and without
    // gravity. The checks below expect each of these to be undone.
    loadScene([&](rh::Scene& s) {
        dmg = &makeFish(s);
        spear = &s.createObject("Spear", &dmg->gameObject());
        spear->transform().setLocalPosition({0, 0, 1});
        spearBody = &spear->addComponent<rh::Rigidbody>();
        spearBody->isKinematic = true;
        spearBody->useGravity = false;
    });
    dmg->attachProjectile(*spear);
    dmg->ApplyDamage(1000);
    frames(1);
    ASSERT_NE(engine.find("Spear"), nullptr);
    EXPECT_EQ(spear->parent(), nullptr);
    // Letting go must keep the world position: the fish at (4, 5, 6) plus the local offset (0, 0,
    // 1) gives (4, 5, 7).
    EXPECT_EQ(spear->transform().position(), (rh::Vec3{4, 5, 7}));
    EXPECT_FALSE(spearBody->isKinematic);
    EXPECT_TRUE(spearBody->useGravity);
}

TEST_F(CharacterDamage, WithoutAnInstalledReportTheDeathStillCompletes) {
    // This replaces the report installed by the fixture's constructor with null, so the death has
    // to run without anyone to call.
    engine.setService<rh::KitKillReport>(nullptr);
    KitCharacterDamage* dmg = nullptr;
    loadScene([&](rh::Scene& s) { dmg = &makeFish(s); });
    EXPECT_EQ(dmg->currentFish, KitCharacterDamage::killFishType::shark);
    dmg->ApplyDamage(100);
    frames(1);
    EXPECT_EQ(engine.find("Fish", true), nullptr);
}

}  // namespace
