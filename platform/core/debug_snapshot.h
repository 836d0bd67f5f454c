#pragma once
// What the debug overlay shows, as plain data: recent real frame times, how many objects live and
// routines run, the time scale, and the latest platform trace and log lines. The engine side
// fills it once per frame, and only while the overlay is open, so a closed overlay costs nothing;
// the device that draws it never touches the engine.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rh {

class Engine;

struct DebugSnapshot {
    static constexpr int kFrameHistory = 240;
    static constexpr size_t kLines = 20;

    // Real frame times in milliseconds, oldest first from frameHead (a ring); frameSamples of
    // them are filled, the rest read 0.
    std::array<float, kFrameHistory> frameMs{};
    int frameHead = 0;
    int frameSamples = 0;

    int64_t frame = 0;
    double gameTime = 0, realTime = 0;
    float timeScale = 1;
    size_t liveObjects = 0;
    size_t runningRoutines = 0;
    std::string scene;
    // The latest lines, oldest first; at most kLines each.
    std::vector<std::string> trace, log;

    // The newest frame time, and the mean and the worst over the held ones.
    float lastFrameMs() const;
    float meanFrameMs() const;
    float worstFrameMs() const;
    // Frame times oldest first into `out` (frameSamples of them).
    void frameTimes(std::vector<float>& out) const;
};

// Adds this frame to the snapshot: its real frame time to the ring, the rest read afresh. Strings
// already held are reused, so an open overlay allocates little once its lines are long enough.
void collectDebugSnapshot(const Engine& engine, DebugSnapshot& out);

}  // namespace rh
