/*
 * Exercises adding, removing and raising event handlers, both free functions and component
 * methods, by counting the calls that arrive. Component handlers need a running engine, because
 * the event must notice when the component is gone.
 */
#include <gtest/gtest.h>

#include "platform/sdk/sdk_event.h"
#include "support/engine_fixture.h"

namespace {

int calls = 0;
void countCall() { ++calls; }

class Counter : public rh::Behaviour<Counter> {
public:
    int hits = 0;
    void hit() { ++hits; }
};

using SdkEventTest = rh::test::EngineFixture;

TEST_F(SdkEventTest, HandlersAddedTwiceRunTwiceAndRemoveTakesOneCopy) {
    // The counter is global, so it is reset here: two copies bring it to 2, then the one left
    // brings it to 3.
    calls = 0;
    rh::SdkEvent<> e;
    e.add(&countCall);
    e.add(&countCall);
    e.raise();
    EXPECT_EQ(calls, 2);
    e.remove(&countCall);
    e.raise();
    EXPECT_EQ(calls, 3);
    e.remove(&countCall);
    e.remove(&countCall);  // nothing left: no effect
    e.raise();
    EXPECT_EQ(calls, 3);
}

TEST_F(SdkEventTest, AComponentHandlerIsDroppedOnceItsComponentIsDestroyed) {
    Counter* counter = nullptr;
    loadScene([&](rh::Scene& s) { counter = &s.createObject("C").addComponent<Counter>(); });
    rh::SdkEvent<> e;
    e.add(counter, &Counter::hit);
    e.raise();
    EXPECT_EQ(counter->hits, 1);
    e.remove(counter, &Counter::hit);
    EXPECT_EQ(e.count(), 0u);
    e.add(counter, &Counter::hit);
    engine.destroy(counter->gameObject());
    // Destruction takes effect at the end of the frame, so one must pass before raising.
    frames(1);
    e.raise();  // must not touch the destroyed component
    EXPECT_EQ(e.count(), 0u);
}

}  // namespace
