/*
 * Checks that values which look static, and the records behind runState, last as long as an Engine
 * and not as long as the process. The tests write them under one engine, or under none, then read
 * the starting values again from the next. Keeper stores itself in _instance from awake, so the
 * tests step a frame before they read that handle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/memory_store.h"

using namespace rh;

namespace {

class Keeper : public Behaviour<Keeper> {
public:
    static inline EngineStatic<Handle<Keeper>> _instance;
    static inline EngineStatic<int> count{7};
    void awake() override { _instance = this; }
};

struct FileState {
    int calls = 0;
};

TEST(RunState, EachEngineStartsFromTheStartingValuesAndKeepsItsOwn) {
    {
        Engine engine;
        EXPECT_EQ(Keeper::count, 7);
        EXPECT_FALSE(Keeper::_instance);
        Keeper::count = 9;
        ++runState<FileState>().calls;
        auto& o = engine.createObject("K");
        Keeper& k = o.addComponent<Keeper>();
        engine.frame(0.02);
        EXPECT_EQ(Keeper::_instance.get(), &k);
        EXPECT_EQ(Keeper::_instance->gameObject().name(), "K");
        EXPECT_EQ(engine.runState().find<FileState>()->calls, 1);
    }
    // The first engine ended with the scope above, so its 9, its handle and its FileState must not
    // show here.
    Engine next;
    EXPECT_EQ(Keeper::count, 7);
    EXPECT_FALSE(Keeper::_instance);
    // Has to come before the next line: find gives nullptr until runState<FileState>() has been
    // used under this engine.
    EXPECT_EQ(next.runState().find<FileState>(), nullptr);
    EXPECT_EQ(runState<FileState>().calls, 0);
}

TEST(RunState, WithoutAnEngineValuesGoToADetachedStoreNoEngineReads) {
    Keeper::count = 3;
    EXPECT_EQ(Keeper::count, 3);
    Engine engine;
    EXPECT_EQ(Keeper::count, 7);
}

TEST(RunState, AnInstanceHandleReadsEmptyOnceItsComponentIsDestroyed) {
    Engine engine;
    engine.setStore(std::make_unique<MemoryStore>());
    auto& o = engine.createObject("K");
    o.addComponent<Keeper>();
    engine.frame(0.02);
    ASSERT_TRUE(Keeper::_instance);
    engine.destroy(o);
    // The handle is read only after a frame has followed the destroy call.
    engine.frame(0.02);
    EXPECT_FALSE(Keeper::_instance);
    Keeper::_instance.reset();
    EXPECT_EQ(Keeper::_instance.ref(), SlotRef{});
}

}  // namespace
