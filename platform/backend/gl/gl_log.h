#pragma once
// The renderer's one log line per problem: into the engine's log when the owner handed one over,
// else to standard error, so a failure before the engine exists is still seen.
#include <cstdio>
#include <string>

#include "platform/core/log.h"

namespace rh::gl {

inline void writeLog(Log* log, const std::string& line) {
    if (log) log->write(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace rh::gl
