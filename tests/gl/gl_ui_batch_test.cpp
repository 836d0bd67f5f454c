// Icons are drawn with a shader of their own (the icon shapes are costly on a software
// rasteriser), so the batcher gives each run of icons its own batch and keeps the draw order.
#include "platform/backend/gl/gl_ui_batch.h"

#include <gtest/gtest.h>

namespace {

rh::UiDraw quad(float x, rh::UiIcon icon = rh::UiIcon::None) {
    rh::UiDraw d;
    d.rect = {x, 0, 10, 10};
    d.icon = icon;
    return d;
}

TEST(UiBatcher, RunsOfIconsGetBatchesOfTheirOwnInDrawOrder) {
    rh::RenderSnapshot s;
    s.ui = {quad(0), quad(10, rh::UiIcon::Gear), quad(20, rh::UiIcon::Pause), quad(30), quad(40), quad(50, rh::UiIcon::Fire)};
    rh::gl::UiBatcher batcher;
    batcher.build(s, nullptr);
    ASSERT_EQ(batcher.quadCount(), 6u);
    struct Want {
        uint32_t first, count;
        bool icons;
    };
    const Want want[] = {{0, 1, false}, {1, 2, true}, {3, 2, false}, {5, 1, true}};
    ASSERT_EQ(batcher.batches().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        const rh::gl::UiBatch& b = batcher.batches()[i];
        EXPECT_EQ(b.firstQuad, want[i].first);
        EXPECT_EQ(b.quadCount, want[i].count);
        EXPECT_EQ(b.icons, want[i].icons);
    }
}

}  // namespace
