/*
 * Checks the star rating of a finished hunt, and the clock text, record keys and species words.
 */
#include <gtest/gtest.h>

#include "shared/level_records.h"

namespace {

TEST(LevelRecords, StarsForCompletionTimeLeftAndSpearsAKill) {
    struct Case {
        HuntResult r;
        int stars;
    };
    // Completion earns one star, a third of the time left another, and at most two shots a kill
    // the third. With 100 s, 34 passes since 34 * 3 = 102, and 33 fails at 99. A total time of 0
    // must not earn the time star, though 0 is a third of 0.
    const Case cases[] = {
        {{.kills = 3, .shots = 6, .hits = 3, .timeLeft = 40, .totalTime = 120}, 3},  // exactly a third, two a kill
        {{.kills = 3, .shots = 7, .hits = 3, .timeLeft = 40, .totalTime = 120}, 2},  // one spear too many
        {{.kills = 3, .shots = 0, .hits = 0, .timeLeft = 39, .totalTime = 120}, 2},  // a second short of a third
        {{.kills = 4, .shots = 20, .hits = 4, .timeLeft = 10, .totalTime = 100}, 1},
        {{.kills = 5, .shots = 5, .hits = 5, .timeLeft = 34, .totalTime = 100}, 3},  // 34 s is a third of 100
        {{.kills = 5, .shots = 5, .hits = 5, .timeLeft = 33, .totalTime = 100}, 2},
        {{.kills = 0, .shots = 1, .hits = 0, .timeLeft = 0, .totalTime = 0}, 1},     // completed is a star
    };
    for (const Case& c : cases) EXPECT_EQ(starsFor(c.r), c.stars) << c.r.shots << " " << c.r.timeLeft;
}

TEST(LevelRecords, ClockTextAndKeys) {
    EXPECT_EQ(clockText(0), "0:00");
    EXPECT_EQ(clockText(65), "1:05");
    EXPECT_EQ(clockText(600), "10:00");
    // Negative time is held at zero.
    EXPECT_EQ(clockText(-3), "0:00");
    EXPECT_EQ(bestStarsKey(4), "bestStars_4");
    EXPECT_EQ(bestTimeKey(12), "bestTime_12");
    EXPECT_STREQ(speciesWords(KillFishType::mantaray), "manta rays");
    EXPECT_STREQ(speciesWords(KillFishType::mix), "fish");
}

}  // namespace
