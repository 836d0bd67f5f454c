/*
 * Checks which coaching step comes next, how learnt steps survive in the store, and that each step
 * has its own key and prompts. A CoachProgress is loaded from a store; learn() updates both it and
 * the store, and next() gives the first step in order that is not yet learnt, or none.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/memory_store.h"
#include "shared/coaching.h"

namespace {

constexpr CoachStep kSteps[] = {CoachStep::move, CoachStep::look, CoachStep::fire, CoachStep::aim};

TEST(Coaching, StepsComeInOrderAndOneLearntEarlyIsSkipped) {
    rh::MemoryStore store;
    CoachProgress p = CoachProgress::load(store);
    EXPECT_EQ(p.next(), CoachStep::move);
    // Firing before moving: the fire prompt never comes, the order of the rest holds.
    EXPECT_TRUE(p.learn(CoachStep::fire, store));
    EXPECT_EQ(p.next(), CoachStep::move);
    EXPECT_TRUE(p.learn(CoachStep::move, store));
    EXPECT_EQ(p.next(), CoachStep::look);
    EXPECT_TRUE(p.learn(CoachStep::look, store));
    EXPECT_EQ(p.next(), CoachStep::aim);
    // learn() returns true only when the step is new, so a repeat gives false.
    EXPECT_FALSE(p.learn(CoachStep::fire, store));  // learnt once is learnt
    EXPECT_TRUE(p.learn(CoachStep::aim, store));
    EXPECT_EQ(p.next(), CoachStep::none);
    // none cannot be learnt, yet it counts as learnt.
    EXPECT_FALSE(p.learn(CoachStep::none, store));
    EXPECT_TRUE(p.learnt(CoachStep::none));
}

TEST(Coaching, WhatWasLearntIsReadBackFromTheStoreAndNothingElse) {
    rh::MemoryStore store;
    {
        // The inner scope ends this progress object, so the later load can draw only on the store.
        CoachProgress p = CoachProgress::load(store);
        p.learn(CoachStep::move, store);
        p.learn(CoachStep::aim, store);
    }
    EXPECT_EQ(store.getInt("coach_move", 0), 1);
    EXPECT_EQ(store.getInt("coach_aim", 0), 1);
    // Unlearnt steps leave no key at all, not a stored zero.
    EXPECT_FALSE(store.hasKey("coach_look"));
    EXPECT_FALSE(store.hasKey("coach_fire"));
    const CoachProgress again = CoachProgress::load(store);
    EXPECT_TRUE(again.learnt(CoachStep::move));
    EXPECT_FALSE(again.learnt(CoachStep::look));
    EXPECT_FALSE(again.learnt(CoachStep::fire));
    EXPECT_TRUE(again.learnt(CoachStep::aim));
    EXPECT_EQ(again.next(), CoachStep::look);

    // A value of the wrong type or a zero is not a lesson learnt; any other number is.
    rh::MemoryStore odd;
    odd.setString("coach_move", "1");
    odd.setInt("coach_look", 0);
    odd.setInt("coach_fire", 7);
    const CoachProgress fromOdd = CoachProgress::load(odd);
    // The string under coach_move is ignored, so move still comes first although fire is already
    // learnt.
    EXPECT_EQ(fromOdd.next(), CoachStep::move);
    EXPECT_FALSE(fromOdd.learnt(CoachStep::look));
    EXPECT_TRUE(fromOdd.learnt(CoachStep::fire));
}

TEST(Coaching, EachStepHasItsOwnKeyAndWordsForBothHands) {
    std::set<std::string> keys, prompts;
    for (CoachStep s : kSteps) {
        keys.insert(coachKey(s));
        // The flag picks the wording: false for touch, true for keyboard and mouse.
        const std::string touch = coachPrompt(s, false), keysMouse = coachPrompt(s, true);
        EXPECT_FALSE(touch.empty()) << coachName(s);
        EXPECT_NE(touch, keysMouse) << coachName(s);
        // Short enough to read at a glance over the water.
        EXPECT_LE(touch.size(), 40u) << touch;
        EXPECT_LE(keysMouse.size(), 40u) << keysMouse;
        prompts.insert(touch);
        prompts.insert(keysMouse);
    }
    EXPECT_EQ(keys.size(), 4u);
    // Four steps in two wordings make eight, so no prompt may be shared between steps either.
    EXPECT_EQ(prompts.size(), 8u);
    // EXPECT_STREQ tells a null pointer from an empty string, so none must give real empty text.
    EXPECT_STREQ(coachKey(CoachStep::none), "");
    EXPECT_STREQ(coachPrompt(CoachStep::none, true), "");
    EXPECT_STREQ(coachName(CoachStep::look), "look");
}

}  // namespace
