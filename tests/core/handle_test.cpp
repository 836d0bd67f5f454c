#include <gtest/gtest.h>

#include "platform/core/engine.h"

using namespace rh;

namespace {

class Shape : public Component {
public:
    int sides = 0;
};
class Square : public Behaviour<Square, Shape> {
public:
    Square() { sides = 4; }
};
class Triangle : public Behaviour<Triangle, Shape> {};
// Derived from a concrete component without a Behaviour of its own: it shares Square's type id.
class GreenSquare : public Square {};
class Unrelated : public Behaviour<Unrelated> {};

TEST(HandleTypes, AHandleReadsItsTargetOnlyThroughTypesTheTargetIs) {
    Engine engine;
    GameObject& o = engine.createObject("O");
    Square& sq = o.addComponent<Square>();
    Triangle& tri = o.addComponent<Triangle>();
    const SlotRef sqRef = sq.slotRef();

    EXPECT_EQ(Handle<Square>(sqRef).get(), &sq);
    EXPECT_EQ(Handle<Shape>(sqRef).get(), &sq);
    EXPECT_EQ(Handle<Shape>(tri.slotRef()).get(), &tri);
    EXPECT_EQ(Handle<Component>(sqRef).get(), &sq);
    // Asked twice: the second answer comes from what the first worked out.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Handle<Triangle>(sqRef).get(), nullptr);
        EXPECT_EQ(Handle<Unrelated>(sqRef).get(), nullptr);
        EXPECT_EQ(Handle<GreenSquare>(sqRef).get(), nullptr);
    }
    // Objects and components never read as each other.
    EXPECT_EQ(Handle<GameObject>(sqRef).get(), nullptr);
    EXPECT_EQ(Handle<Component>(o.slotRef()).get(), nullptr);
    EXPECT_EQ(Handle<Shape>(o.slotRef()).get(), nullptr);
    EXPECT_EQ(Handle<GameObject>(o.slotRef()).get(), &o);
}

TEST(HandleTypes, AClassDerivedFromAComponentTypeIsTestedByWhatItIs) {
    Engine engine;
    GameObject& o = engine.createObject("O");
    GreenSquare& green = o.addComponent<GreenSquare>();
    EXPECT_EQ(Handle<GreenSquare>(green.slotRef()).get(), &green);
    EXPECT_EQ(Handle<Square>(green.slotRef()).get(), &green);
    EXPECT_EQ(Handle<Shape>(green.slotRef())->sides, 4);
}

}  // namespace
