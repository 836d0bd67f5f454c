// What a player learnt and caught outlives the game: written through the file store, committed
// as the engine commits at a frame's end, and read back by the next run from the same file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/backend/sqlite/sqlite_store.h"
#include "platform/core/log.h"
#include "shared/catch_records.h"
#include "shared/coaching.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgressRestart, CoachingAndCatchesAreReadBackByTheNextRun) {
    std::string dir = (fs::temp_directory_path() / "rh-progress-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/prefs.db";
    rh::Log log;
    {
        auto store = rh::SqliteStore::open(path, log);
        CoachProgress coach = CoachProgress::load(*store);
        coach.learn(CoachStep::move, *store);
        coach.learn(CoachStep::fire, *store);
        recordCatch(*store, KillFishType::mantaray, "2026-06-01");
        recordCatch(*store, KillFishType::mantaray, "2026-06-02");
        store->commit();
        // After the last frame's commit: closing the store (as quitting does) keeps it too.
        recordCatch(*store, KillFishType::eel, "2026-06-02");
    }
    {
        auto store = rh::SqliteStore::open(path, log);
        const CoachProgress coach = CoachProgress::load(*store);
        EXPECT_EQ(coach.next(), CoachStep::look);
        EXPECT_TRUE(coach.learnt(CoachStep::fire));
        EXPECT_FALSE(coach.learnt(CoachStep::aim));
        const CatchRecord ray = readCatch(*store, KillFishType::mantaray);
        EXPECT_EQ(ray.count, 2);
        EXPECT_EQ(ray.firstDay, "2026-06-01");
        EXPECT_EQ(readCatch(*store, KillFishType::eel).count, 1);
        EXPECT_EQ(readCatch(*store, KillFishType::shark).count, 0);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
