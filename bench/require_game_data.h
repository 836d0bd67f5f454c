#pragma once
// Benchmarks of the game stop at once when its data is not found: an empty game measures nothing.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scenes/game_data.h"

namespace bench {

// One line on standard error naming what is missing and where it was looked for, and exit code 2.
inline void requireGameData(const char* program) {
    if (std::string missing = scenes::missingGameData(); !missing.empty()) {
        std::fprintf(stderr, "%s: %s\n", program, missing.c_str());
        std::exit(2);
    }
}

}  // namespace bench
