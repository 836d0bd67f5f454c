// The level data file: any text gives levels or "<file>: ..." errors, never a throw or a crash.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "scenes/level_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    scenes::LevelSet set = scenes::parseLevels(fuzz::text(data, size), "levels.json");
    for (const auto& level : set.levels) {
        if (!level) continue;
        // What the scene builder relies on.
        int fish = 0;
        for (const scenes::FishData& f : level->fish) {
            if (f.count < 0 || f.count > scenes::kMaxFishPerLevel) std::abort();
            fish += f.count;
        }
        if (fish > scenes::kMaxFishPerLevel || level->totalTime < 1 || level->totalFish < 1) std::abort();
    }
    if (set.levels.empty() && set.errors.empty()) std::abort();
    return 0;
}
