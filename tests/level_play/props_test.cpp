// The cage cut scene and the fish props: body removal, the random fish show, the fade and the
// climbing trigger.
#include "gameplay_fixture.h"
#include "level_play/all_fishes_effect.h"
#include "level_play/cut_scene_architecture.h"
#include "level_play/edge_climb_trigger_activate.h"
#include "level_play/fade_out.h"
#include "level_play/remove_fish_body.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

namespace lp {
namespace {

// Runs the cage cut scene and several small prop components through simulated time, checking each
// just before and just after the moment it should act. The cut scene is tested inside a whole
// level, while the props get bare scenes holding only the component and what it refers to. Body
// removal waits in game time and so holds during a pause; the fade keeps going. Components that
// act on being enabled are built on an inactive object, set up, and then switched on.
class CutScene : public GameplayFixture {};

// The level's own director: its clip sends the cage down a second in and starts play at 4.5 s.
TEST_F(CutScene, LevelOpensItsObjectiveOnlyWhenPlayBegins) {
    build({LevelSetup{.cutScene = true, .inCage = true, .objective = "Escape the cage"}});
    auto* cut = engine.activeScene()->findComponent<cutSceneArchitecture>(true);
    ASSERT_NE(cut, nullptr);
    rh::GameObject* rig = cut->cutScene_Complete.get();
    rh::Animator* cageAnim = cut->cageAnim.get();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(cageAnim, nullptr);
    EXPECT_EQ(cut->LV.get(), lv[0].model);
    frames(1);
    seconds(0.9);
    EXPECT_FALSE(cageAnim->getBool("CageDown"));
    seconds(0.2);
    EXPECT_TRUE(cageAnim->getBool("CageDown"));
    // 0.9 + 0.2 + 1.9 brings the clip to about 3 s, after the cage has gone down but before play
    // starts at 4.5 s.
    seconds(1.9);
    EXPECT_FALSE(objective->activeSelf());
    EXPECT_TRUE(rig->activeSelf());
    // The game's scene holds the countdown until the objective is confirmed: none of the cut
    // scene comes off the level's time.
    EXPECT_TRUE(timer->Stop);
    EXPECT_EQ(timer->TimerVal, 60.0f);

    // Up to 2 s more reaches about 5 s, enough to pass the 4.5 s mark without fixing the exact
    // frame.
    ASSERT_TRUE(runUntil([&] { return objective->activeSelf(); }, 2));
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_EQ(objectiveText->text, "Escape the cage");
    EXPECT_TRUE(timer->Stop);
    const float stopped = timer->TimerVal;
    // Three seconds would cost a running countdown several ticks, so an unchanged value shows it
    // is held.
    seconds(3);
    EXPECT_EQ(timer->TimerVal, stopped);
}

class Props : public rh::test::EngineFixture {
protected:
    // Lets real time pass with the game frozen. It sets the scale back to 1 rather than to its
    // earlier value, so it suits only tests that run at normal speed.
    void pausedFor(double s) {
        engine.setTimeScale(Gameplay_Script_Handler::kFrozenTimeScale);
        advance(s, 0.05);
        engine.setTimeScale(1);
    }
};

TEST_F(Props, SharkBodySlowsItsDeathAndGoesAfterFourAndAQuarterSeconds) {
    for (bool isNotShark : {false, true}) {
        SCOPED_TRACE(isNotShark);
        rh::Rigidbody* body = nullptr;
        rh::Animation* anim = nullptr;
        loadScene([&](rh::Scene& s) {
            rh::GameObject& o = s.createObject("DeadFish");
            body = &o.addComponent<rh::Rigidbody>();
            anim = &o.addComponent<rh::Animation>();
            // With automatic play off, the check below shows that the component itself does not
            // start the clip.
            anim->playAutomatically = false;
            anim->addClip("Death", 2);
            o.addComponent<RemoveFishBody>().isNotShark = isNotShark;
        });
        // At a quarter speed the 2 s clip would need 8 s, longer than the body stays in the scene.
        EXPECT_EQ(anim->state("Death")->speed, isNotShark ? 1.0f : 0.25f);
        EXPECT_FALSE(anim->isPlaying("Death"));
        // Gravity is still on at 0.2 s and off by 0.3 s, which brackets the moment it is dropped.
        advance(0.2, 0.05);
        EXPECT_TRUE(body->useGravity);
        advance(0.1, 0.05);
        EXPECT_FALSE(body->useGravity);
        // 0.3 + 3.85 = 4.15 s, still short of removal; the next 0.2 s passes 4.25 s. The times are
        // the same for both values of isNotShark.
        advance(3.85, 0.05);
        EXPECT_NE(engine.find("DeadFish"), nullptr);
        advance(0.2, 0.05);
        EXPECT_EQ(engine.find("DeadFish", true), nullptr);
    }
}

TEST_F(Props, PausedBodyStaysUntilPlayResumes) {
    loadScene([](rh::Scene& s) {
        rh::GameObject& o = s.createObject("DeadFish");
        o.addComponent<rh::Rigidbody>();
        o.addComponent<RemoveFishBody>().isNotShark = true;
    });
    advance(1, 0.05);
    // The 30 paused seconds must add practically nothing: 1 + 3.1 = 4.1 s of play leaves the body
    // there, and 0.3 s more removes it.
    pausedFor(30);
    EXPECT_NE(engine.find("DeadFish"), nullptr);
    advance(3.1, 0.05);
    EXPECT_NE(engine.find("DeadFish"), nullptr);
    advance(0.3, 0.05);
    EXPECT_EQ(engine.find("DeadFish", true), nullptr);
}

TEST_F(Props, AllFishesEffectCyclesAndSwitchesEverythingOffWhenDisabled) {
    AllFishesEffect* fx = nullptr;
    std::vector<rh::GameObject*> fish;
    loadScene([&](rh::Scene& s) {
        rh::GameObject& o = s.createObject("Showcase");
        // Kept inactive until fishesRandom is filled, because the first fish is drawn as soon as
        // the object is switched on.
        o.setActive(false);
        fx = &o.addComponent<AllFishesEffect>();
        for (int i = 0; i < 10; ++i) {
            rh::GameObject& f = s.createObject("F" + std::to_string(i));
            f.setActive(false);
            fx->fishesRandom.emplace_back(&f);
            fish.push_back(&f);
        }
    });
    auto shown = [&] {
        int n = 0;
        for (rh::GameObject* f : fish) n += f->activeSelf();
        return n;
    };
    fx->gameObject().setActive(true);
    std::vector<int> drawn;
    // Each pass covers one 2 s cycle. Forty draws make the later range check telling: an even draw
    // over all ten entries would miss the last one only about 1.5% of the time.
    for (int cycle = 0; cycle < 40; ++cycle) {
        ASSERT_EQ(shown(), 1);
        ASSERT_TRUE(fish[static_cast<size_t>(fx->r)]->activeSelf());
        drawn.push_back(fx->r);
        advance(2.0, 0.05);
    }
    for (int r : drawn) EXPECT_LT(r, 9);  // the tenth entry is never drawn
    fx->gameObject().setActive(false);
    EXPECT_EQ(shown(), 0);
    // Entry 9 is never drawn, so only a sweep over the whole list on disabling can switch it off.
    fish[9]->setActive(true);
    fx->gameObject().setActive(true);
    fx->gameObject().setActive(false);
    EXPECT_EQ(shown(), 0);
}

TEST_F(Props, FadeOutRunsInRealTimeEvenWhilePaused) {
    rh::Image* img = nullptr;
    loadScene([&](rh::Scene& s) {
        rh::GameObject& o = s.createObject("Flash");
        // Inactive at first so that the fade starts only after the game has been frozen.
        o.setActive(false);
        img = &o.addComponent<rh::Image>();
        o.addComponent<fadeOut>();
    });
    engine.setTimeScale(Gameplay_Script_Handler::kFrozenTimeScale);
    img->gameObject().setActive(true);
    advance(1.0, 0.05);
    // Halfway through, the loose bounds only require the fade to be under way, neither finished
    // nor stuck.
    EXPECT_LT(img->alpha(), 0.8f);
    EXPECT_GT(img->alpha(), 0.2f);
    advance(1.0, 0.05);
    // The fade ends at 0.01, not at zero.
    EXPECT_FLOAT_EQ(img->alpha(), 0.01f);
}

TEST_F(Props, AnyColliderEnteringSwitchesTheClimbTriggerOn) {
    EdgeClimbTriggerActivate* edge = nullptr;
    rh::BoxCollider* climb = nullptr;
    rh::SphereCollider* fishBody = nullptr;
    loadScene([&](rh::Scene& s) {
        rh::GameObject& o = s.createObject("Edge");
        o.addComponent<rh::BoxCollider>().isTrigger = true;
        edge = &o.addComponent<EdgeClimbTriggerActivate>();
        climb = &s.createObject("Climb").addComponent<rh::BoxCollider>();
        climb->isTrigger = true;
        // Starts disabled, otherwise the check after the first entry would prove nothing.
        climb->setEnabled(false);
        edge->triggerToActivate = climb;
        fishBody = &s.createObject("Fish").addComponent<rh::SphereCollider>();
    });
    // The callback is called directly, so no physics step is needed. The plain sphere carries no
    // mark of a player, which is what shows that any collider will do.
    edge->onTriggerEnter(*fishBody);
    EXPECT_TRUE(climb->enabled());
    // A second entry must leave the trigger on, not toggle it back off.
    edge->onTriggerEnter(*fishBody);
    EXPECT_TRUE(climb->enabled());
}

}  // namespace
}  // namespace lp
