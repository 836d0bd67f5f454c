/*
 * Runs a table of quality level, level count and anti-aliasing request through rendererOptionsFor,
 * then compares the particle limits at both ends of a six-level range.
 */
#include "platform/backend/gl/quality_options.h"

#include <gtest/gtest.h>

namespace {

using rh::gl::rendererOptionsFor;

TEST(QualityOptions, PresetsRunFromHalfResolutionToFullAndAntiAliasingPicksTheSamples) {
    struct Case {
        int level, count, aa;
        float scale;
        int msaa;
    };
    // The scale grows evenly with the level: 3 of 6 gives 0.5 + 0.5 * 3 / 5 = 0.8. A request for 8
    // samples comes back as 4.
    const Case cases[] = {
        {0, 6, 0, 0.5f, 0}, {5, 6, 0, 1.0f, 0}, {5, 6, 1, 1.0f, 0},  // 1 sample is no multisampling
        {5, 6, 2, 1.0f, 2}, {5, 6, 8, 1.0f, 4}, {3, 6, 4, 0.8f, 4},
        {-3, 6, 0, 0.5f, 0}, {99, 6, 0, 1.0f, 0}, {0, 1, 0, 0.5f, 0},  // out of range and a one-level table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " of " << c.count << ", aa " << c.aa);
        const auto o = rendererOptionsFor(c.level, c.count, c.aa);
        EXPECT_FLOAT_EQ(o.renderScale, c.scale);
        EXPECT_EQ(o.msaaSamples, c.msaa);
    }
    EXPECT_LT(rendererOptionsFor(0, 6, 0).maxParticles, rendererOptionsFor(5, 6, 0).maxParticles);
}

}  // namespace
