/*
 * Checks the native bridge by the trace it leaves: calls on an object, calls on a class name,
 * calls that have nothing to reach, and the conversions of the value type that carries arguments
 * and results.
 */
#include <gtest/gtest.h>

#include "sdk/sdk_test_fixture.h"

namespace {

using NativeBridgeTest = rh::test::SdkFixture;

TEST_F(NativeBridgeTest, RegisteredCallsAreTracedWithTheirArgumentsInOrder) {
    auto p = plugin();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(traced("mediation.instance()"));
    sdk().bridge().call(p, "initialize",
                        {sdk().bridge().currentActivity(), 41, "Reef Hunt", "com.reefhunt.game", "TessalAds", true});
    EXPECT_TRUE(traced("mediation.initialize(activity,41,\"Reef Hunt\",\"com.reefhunt.game\",\"TessalAds\",true)"));
    // A quote inside a string argument is traced with a backslash, so it cannot be read as the end
    // of the argument.
    sdk().bridge().callStatic(rh::NativeUtility::kClassName, "showToast", {"Say \"hi\""});
    EXPECT_TRUE(traced("native.utility.showToast(\"Say \\\"hi\\\"\")"));
    sdk().bridge().call(p, "custom", {1.5f, 2.25, rh::NativeValue()});
    EXPECT_TRUE(traced("mediation.custom(1.5,2.25,null)"));
}

TEST_F(NativeBridgeTest, AnUnknownClassDoesNothingAndIsReportedOnce) {
    EXPECT_TRUE(sdk().bridge().callStatic("com.nobody.Missing", "instance").isNone());
    EXPECT_TRUE(sdk().bridge().callStatic("com.nobody.Missing", "other").isNone());
    // A null target also yields none and leaves no trace line.
    EXPECT_TRUE(sdk().bridge().call(nullptr, "showInterstitial", {2}).isNone());
    EXPECT_TRUE(engine.trace().lines().empty());
    EXPECT_EQ(loggedCount("Native bridge: no class \"com.nobody.Missing\"; its calls do nothing"), 1);
}

// Conversions do not parse text: "4" read as an int gives the fallback 7. The int 3 does not count
// as true, though it widens to the double 3.0.
TEST(NativeValueTest, ConversionsFallBackOnAnotherKind) {
    rh::NativeValue text("4");
    EXPECT_EQ(text.asInt(7), 7);
    EXPECT_EQ(text.asString(), "4");
    EXPECT_FALSE(rh::NativeValue(3).asBool());
    EXPECT_TRUE(rh::NativeValue(true).asBool());
    EXPECT_DOUBLE_EQ(rh::NativeValue(3).asDouble(), 3.0);
    EXPECT_EQ(rh::NativeValue().asObject(), nullptr);
}

}  // namespace
