// Icons are drawn with a shader of their own (the icon shapes are costly on a software
// rasteriser), so the batcher gives each run of icons its own batch and keeps the draw order.
#include "platform/backend/gl/gl_ui_batch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/allocation_counter.h"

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

// The main menu's backdrop as the interface builds it: an opaque full-screen panel with see-through
// bands stacked from the top, each a little taller, which together make a gradient.
void addBandedBackdrop(rh::RenderSnapshot& s, float w, float h, int bands) {
    rh::UiDraw base;
    base.rect = {0, 0, w, h};
    base.color = {0.1f, 0.3f, 0.4f, 1};
    base.pick = 3;
    s.ui.push_back(base);
    for (int i = 1; i <= bands; ++i) {
        rh::UiDraw band;
        const float bandHeight = std::round(h * float(i) / float(bands + 1));
        band.rect = {0, h - bandHeight, w, bandHeight};
        band.color = {0.05f, 0.1f, 0.2f, 0.06f};
        s.ui.push_back(band);
    }
}

TEST(UiBatcher, WhatAnOpaqueFullScreenPanelHidesIsLeftOutAndTheBandsOverItShadeEachPixelOnce) {
    rh::RenderSnapshot s;
    s.screenWidth = 320, s.screenHeight = 180;
    rh::UiDraw hidden = quad(20);
    hidden.pick = 99;
    s.ui.push_back(hidden);
    addBandedBackdrop(s, 320, 180, 16);
    rh::UiDraw button;
    button.rect = {100, 20, 120, 40};
    button.pick = 7;
    s.ui.push_back(button);
    rh::gl::UiBatcher batcher;
    batcher.build(s, nullptr);
    // Nothing left to shade: the panel, the bands and the button (a plain opaque rectangle too)
    // go out as fills that cover the screen once, none over another.
    EXPECT_EQ(batcher.shadedArea(), 0.0);
    double filled = 0;
    bool hiddenDrawn = false, buttonDrawn = false;
    for (const rh::gl::UiFill& f : batcher.fills()) {
        filled += double(f.rect.width) * f.rect.height;
        hiddenDrawn |= f.pick == 99;
        buttonDrawn |= f.pick == 7;
    }
    EXPECT_DOUBLE_EQ(filled, 320.0 * 180.0);
    EXPECT_FALSE(hiddenDrawn);
    EXPECT_TRUE(buttonDrawn);
    // Warm, the next frame's build allocates nothing.
    const long before = rh::test::allocationCount();
    batcher.build(s, nullptr);
    EXPECT_EQ(rh::test::allocationCount(), before);
}

}  // namespace

namespace {

// The parts an opaque panel leaves of what is under it, round panels' slabs and trimmed icons
// come from lists kept between frames: a warm build allocates nothing.
TEST(UiBatcher, CutQuadsAllocateNothingOnceWarm) {
    rh::RenderSnapshot s;
    s.screenWidth = 320, s.screenHeight = 180;
    addBandedBackdrop(s, 320, 180, 8);
    rh::UiDraw shadow;
    shadow.rect = {40, 30, 120, 60};
    shadow.color = {0, 0, 0, 0.4f};
    shadow.cornerRadius = 20;
    s.ui.push_back(shadow);
    rh::UiDraw panel = shadow;
    panel.rect = {40, 36, 120, 60};
    panel.color = {1, 0.6f, 0.1f, 1};
    s.ui.push_back(panel);
    s.ui.push_back(quad(200, rh::UiIcon::Gear));
    rh::gl::UiBatcher batcher;
    batcher.build(s, nullptr);
    // The shadow and the fills lose the panel's inside; the panel is cut to its outline.
    EXPECT_LT(batcher.shadedArea(), 120.0 * 60 * 2 * 0.75);
    const long before = rh::test::allocationCount();
    batcher.build(s, nullptr);
    EXPECT_EQ(rh::test::allocationCount(), before);
}

}  // namespace
