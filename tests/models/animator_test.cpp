/*
 * Drives an Animator through its public calls and checks three things: parameters set by name, the
 * history of their changes, and the state machine they steer. Setters take effect on parameters at
 * once, but a state change they cause waits for the next frame, so the tests alternate setters
 * with frames(n). Refused calls are checked through the log as well as through the unchanged
 * state.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace rh;
using rh::test::EngineFixture;

namespace {

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        loadScene([](Scene& s) { s.createObject("Shark").addComponent<Animator>(); });
        animator = engine.find("Shark")->getComponent<Animator>();
    }
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersAreMadeOnFirstSetAndHistoryKeepsChangesOnly) {
    // Reading an unset name gives false or 0 and does not create the parameter, which the
    // hasParameter check after both reads proves.
    EXPECT_FALSE(animator->getBool("swim"));
    EXPECT_FLOAT_EQ(animator->getFloat("speed"), 0);
    EXPECT_FALSE(animator->hasParameter("swim"));
    animator->setBool("swim", true);
    animator->setBool("swim", true);
    animator->setFloat("speed", 0.5f);
    animator->setInteger("hits", 3);
    animator->setTrigger("bite");
    animator->setTrigger("bite");  // still set: no change
    animator->setBool("swim", false);
    EXPECT_FALSE(animator->getBool("swim"));
    EXPECT_FLOAT_EQ(animator->getFloat("speed"), 0.5f);
    EXPECT_EQ(animator->getInteger("hits"), 3);
    // Seven setter calls leave five entries: the repeated swim=true and the second bite change
    // nothing and are not recorded.
    EXPECT_EQ(animator->history, (std::vector<std::string>{"swim=true", "speed=0.5", "hits=3",
                                                           "bite=trigger", "swim=false"}));
    EXPECT_TRUE(logLines().empty());

    // A write of the wrong type is refused: swim keeps its bool value and the mismatch is logged.
    animator->setFloat("swim", 1);  // a bool parameter
    EXPECT_FALSE(animator->getBool("swim"));
    EXPECT_EQ(loggedCount("Animator: parameter swim has another type"), 1);
}

TEST_F(AnimatorTest, StrictParametersRefuseUnknownNamesWithOneLineEach) {
    animator->strictParameters = true;
    animator->addParameter("swim", AnimatorParameterType::Bool);
    animator->setBool("swim", true);
    animator->setBool("fly", true);
    EXPECT_FALSE(animator->getBool("fly"));
    animator->setFloat("fly", 2);
    animator->setTrigger("roar");
    EXPECT_TRUE(animator->getBool("swim"));
    EXPECT_FALSE(animator->hasParameter("fly"));
    // Both the bool and the float write to fly were refused, yet there is one line, so the log is
    // limited per name and not per call.
    EXPECT_EQ(loggedCount("Animator: unknown parameter fly"), 1);
    EXPECT_EQ(loggedCount("Animator: unknown parameter roar"), 1);
    EXPECT_EQ(animator->history, std::vector<std::string>{"swim=true"});
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditionsOnePerFrame) {
    animator->addState("Idle");
    animator->addState("Swim");
    animator->addState("Attack");
    animator->addState("Dead");
    animator->addTransition("Idle", "Swim", "moving", true);
    animator->addTransition("Swim", "Idle", "moving", false);
    animator->addTransition("Swim", "Attack", "bite", true);
    // moving is still true when Attack is entered, so this transition is ready at once; it still
    // waits for the following frame because a frame takes one transition at most.
    animator->addTransition("Attack", "Swim", "moving", true);
    animator->addTransition("*", "Dead", "dead", true);
    // The first state added becomes the current one without a call to play.
    EXPECT_EQ(animator->currentState(), "Idle");

    frames(2);
    EXPECT_EQ(animator->currentState(), "Idle");  // unset parameters read false
    animator->setBool("moving", true);
    EXPECT_EQ(animator->currentState(), "Idle");  // only in update
    frames(1);
    EXPECT_EQ(animator->currentState(), "Swim");

    animator->setTrigger("bite");
    frames(1);
    EXPECT_EQ(animator->currentState(), "Attack");
    EXPECT_FALSE(animator->getBool("bite"));  // used up
    frames(1);
    EXPECT_EQ(animator->currentState(), "Swim");
    frames(1);
    EXPECT_EQ(animator->currentState(), "Swim");  // the trigger does not fire twice

    animator->setBool("moving", false);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);  // entered this frame

    animator->setBool("dead", true);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Dead");
    frames(3);
    EXPECT_EQ(animator->currentState(), "Dead");
    // The condition of the "*" transition stays true in Dead. A time of three frames shows that
    // the state is not entered again, which would reset it to 0.
    EXPECT_NEAR(animator->stateTime(), 3.0f / 60, 1e-6);
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedAndIgnored) {
    animator->addState("Idle");
    animator->addTransition("Idle", "Fly", "up", true);
    // An unknown target leaves the current state as it was.
    animator->play("Fly");
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(logged("Animator: transition Idle -> Fly names an unknown state"));
    EXPECT_TRUE(logged("Animator: unknown state Fly"));
}

}  // namespace
