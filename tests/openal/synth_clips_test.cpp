// The clips the build synthesised: there, of the length the scenes declare, audible, unclipped,
// without DC, and the loops without a click at the seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "mix_probe.h"

using namespace openal_test;

namespace {

struct ClipCase {
    const char* name;
    double seconds;
    bool loop;
    double minRms;  // full scale 1
};

const ClipCase kClips[] = {
    {"menu_music", 95, true, 0.05},       {"MainMenuMusic", 96, true, 0.05},
    {"gameplay_music", 120, true, 0.05},  {"GameplayMusic", 128, true, 0.05},
    {"underwater_ambience", 30, true, 0.02}, {"ReefAmbience", 40, true, 0.02},
    {"button_click", 0.2, false, 0.01},   {"ButtonClick", 0.15, false, 0.01},
    {"level_fail", 3.5, false, 0.05},     {"LevelFail", 3.5, false, 0.05},
    {"level_complete", 4, false, 0.05},   {"LevelComplete", 4, false, 0.05},
    {"player_die", 2, false, 0.03},       {"player_drown", 3, false, 0.03},
    {"sights_up", 0.3, false, 0.01},      {"sights_down", 0.3, false, 0.01},
    {"spear_shot", 0.6, false, 0.03},     {"spear_hit", 0.4, false, 0.03},
    {"bubbles", 1.5, false, 0.02},        {"shark_bite", 0.6, false, 0.03},
};

TEST(SynthClips, EachIsAudibleUnclippedAndOfItsLength) {
    const double belowOneDb = 32768.0 * std::pow(10.0, -1.0 / 20);
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        auto w = clip(c.name);
        ASSERT_EQ(w.channels, 1);
        EXPECT_EQ(w.frequency, kRate);
        EXPECT_EQ(w.frames(), std::lround(c.seconds * kRate));
        double sum = 0, squares = 0, peak = 0;
        for (int16_t v : w.samples) {
            sum += v;
            squares += static_cast<double>(v) * v;
            peak = std::max(peak, std::fabs(static_cast<double>(v)));
        }
        const double n = static_cast<double>(w.samples.size());
        EXPECT_LT(peak, belowOneDb);
        EXPECT_GT(std::sqrt(squares / n) / 32768.0, c.minRms);
        EXPECT_LT(std::fabs(sum / n) / 32768.0, 1e-3);
    }
}

// The step from the last sample to the first is no bigger than the steps the clip takes anyway.
TEST(SynthClips, LoopsRunOnAcrossTheSeam) {
    for (const ClipCase& c : kClips) {
        if (!c.loop) continue;
        SCOPED_TRACE(c.name);
        auto w = clip(c.name);
        ASSERT_GT(w.samples.size(), 2u);
        std::vector<int> steps;
        for (size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
        const int typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), typical);
    }
}

// A one-shot starts and ends on silence, so it never clicks in or out.
TEST(SynthClips, OneShotsStartAndEndQuiet) {
    for (const ClipCase& c : kClips) {
        if (c.loop) continue;
        SCOPED_TRACE(c.name);
        auto w = clip(c.name);
        ASSERT_FALSE(w.samples.empty());
        EXPECT_LE(std::abs(w.samples.front()), 16);
        EXPECT_LE(std::abs(w.samples.back()), 16);
    }
}

}  // namespace
