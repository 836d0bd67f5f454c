/*
 * Turns the browser's render scales back into pixel counts and holds them against budgets: 1280 x
 * 720 with a GPU, 854 x 480 on a software renderer. The 3D view's scale, the page's buffer ratio
 * and the range for adaptive resolution are linear, applied to width and height alike, so they
 * count squared in pixels. The last test covers the renderer names that count as software.
 */
#include "platform/backend/web/logic/scene_budget.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rh::web::sceneScale;

TEST(WebSceneBudget, TheViewDrawsWithinItsBudgetAndTheQualityScalesOnTop) {
    struct Case {
        const char* what;
        float quality;
        int w, h;
        bool software;
        double pixels;  // what the 3D view draws
    };
    const Case cases[] = {
        {"a small window draws every pixel", 1, 800, 450, false, 800.0 * 450},
        {"a phone at three pixels to the point", 1, 2532, 1170, false, 1280.0 * 720},
        {"the same phone without a GPU", 1, 2532, 1170, true, 854.0 * 480},
        {"the low preset on the phone", 0.6f, 2532, 1170, false, 1280.0 * 720 * 0.36},
        {"a zero-sized canvas", 1, 0, 0, false, 1},
        {"a broken quality scale counts as full", NAN, 2532, 1170, false, 1280.0 * 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double s = sceneScale(c.quality, c.w, c.h, c.software);
        // The phone's 2532 x 1170 is 2,962,440 pixels against a budget of 921,600, so s is about
        // 0.558. Sides are raised to 1, so the zero-sized canvas passes with a finite scale of 1.
        const double drawn = s * std::max(c.w, 1) * s * std::max(c.h, 1);
        EXPECT_NEAR(drawn, c.pixels, c.pixels * 1e-4);
    }
}

TEST(WebSceneBudget, OnASoftwareRendererTheWholeBufferKeepsWithinItsBudget) {
    using rh::web::bufferRatio;
    EXPECT_DOUBLE_EQ(bufferRatio(3, 844, 390, false), 3) << "a GPU draws every device pixel";
    // sqrt(409,920 / (844 * 390)) is about 1.116, between the limits of 1 and the page's own 3.
    const double phone = bufferRatio(3, 844, 390, true);
    EXPECT_NEAR(844 * phone * 390 * phone, 854.0 * 480, 1) << "a phone without a GPU";
    // Fitting the budget would take a ratio of about 0.44 here and allow 1.85 at 400 x 300; both
    // clamp to 1.
    EXPECT_DOUBLE_EQ(bufferRatio(1, 1920, 1080, true), 1) << "never below one pixel to the CSS pixel";
    EXPECT_DOUBLE_EQ(bufferRatio(1, 400, 300, true), 1) << "never above the page's own ratio";
    EXPECT_DOUBLE_EQ(bufferRatio(NAN, 400, 300, false), 1);
}

TEST(WebSceneBudget, AdaptiveResolutionStepsDownToThePresetsFloorOrTheSoftwareBudgetWhicheverIsLower) {
    using rh::web::sceneScaleRange;
    struct Case {
        const char* what;
        int w, h;
        bool software;
        double floor, start, ceiling;  // pixels the 3D view draws at each
    };
    // The top preset, 0.75 to 1.
    const Case cases[] = {
        {"a GPU starts at its budget", 2532, 1170, false, 1280.0 * 720 * 0.5625, 1280.0 * 720, 1280.0 * 720},
        {"a software renderer starts at its own budget, as before, and may climb to the GPU's",
         1280, 720, true, 854.0 * 480, 854.0 * 480, 1280.0 * 720},
        {"a small software buffer: the preset's floor is lower", 942, 435, true, 942.0 * 435 * 0.5625, 942.0 * 435,
         942.0 * 435},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The preset's floor is 0.75 squared, 0.5625 of the pixels. At 1280 x 720 that is 518,400,
        // above the software budget of 409,920, so the budget is the floor; 942 x 435 fits the
        // budget whole, so the preset's floor is lower.
        const auto r = sceneScaleRange(0.75f, 1, c.w, c.h, c.software);
        const double px = double(c.w) * c.h;
        EXPECT_NEAR(r.floor * r.floor * px, c.floor, c.floor * 1e-4);
        EXPECT_NEAR(r.start * r.start * px, c.start, c.start * 1e-4);
        EXPECT_NEAR(r.ceiling * r.ceiling * px, c.ceiling, c.ceiling * 1e-4);
        EXPECT_FLOAT_EQ(r.start, sceneScale(1, c.w, c.h, c.software)) << "off, the view draws as before";
    }
}

// ANGLE fronts real GPUs too, so it decides nothing; an unknown or null name counts as a GPU.
TEST(WebSceneBudget, SoftwareRasterisersAreKnownByName) {
    EXPECT_TRUE(rh::web::isSoftwareRenderer("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)"));
    EXPECT_TRUE(rh::web::isSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_FALSE(rh::web::isSoftwareRenderer("ANGLE (Qualcomm, Adreno (TM) 650, OpenGL ES 3.2)"));
    EXPECT_FALSE(rh::web::isSoftwareRenderer("WebKit WebGL"));
    EXPECT_FALSE(rh::web::isSoftwareRenderer(nullptr));
}

}  // namespace
