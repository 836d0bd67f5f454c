/*
 * Turns one engine frame into plain overlay data and answers questions about recent frame times.
 * collectDebugSnapshot writes the frame's time at frameHead, moves the head on, and overwrites the
 * remaining fields. The readers work from frameMs, frameHead and frameSamples alone, so they need
 * no engine.
 */
#include "platform/core/debug_snapshot.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace rh {

namespace {

// Keeps the tail of the list: with 50 lines and kLines at 20, n is 20 and copying starts at index
// 30.
void copyLatest(const std::vector<std::string>& lines, std::vector<std::string>& out) {
    const size_t n = std::min(lines.size(), DebugSnapshot::kLines);
    out.resize(n);
    for (size_t i = 0; i < n; ++i) out[i].assign(lines[lines.size() - n + i]);
}

}  // namespace

float DebugSnapshot::lastFrameMs() const {
    if (frameSamples == 0) return 0;
    // Adding kFrameHistory before the subtraction keeps the index from going negative: a head of 0
    // gives slot 239.
    return frameMs[static_cast<size_t>((frameHead + kFrameHistory - 1) % kFrameHistory)];
}

float DebugSnapshot::meanFrameMs() const {
    if (frameSamples == 0) return 0;
    double sum = 0;
    // Starting at slot 0 is right in both states: a filling ring holds its samples from 0 up, and
    // in a full one the order does not change the sum.
    for (int i = 0; i < frameSamples; ++i) sum += frameMs[static_cast<size_t>(i)];
    return static_cast<float>(sum / frameSamples);
}

float DebugSnapshot::worstFrameMs() const {
    float worst = 0;
    for (int i = 0; i < frameSamples; ++i) worst = std::max(worst, frameMs[static_cast<size_t>(i)]);
    return worst;
}

void DebugSnapshot::frameTimes(std::vector<float>& out) const {
    out.resize(static_cast<size_t>(frameSamples));
    // While the ring is filling, the oldest sample is at 0; once full, at the head.
    const int first = frameSamples < kFrameHistory ? 0 : frameHead;
    for (int i = 0; i < frameSamples; ++i)
        out[static_cast<size_t>(i)] = frameMs[static_cast<size_t>((first + i) % kFrameHistory)];
}

void collectDebugSnapshot(const Engine& engine, DebugSnapshot& out) {
    const FrameTime& t = engine.time();
    out.frameMs[static_cast<size_t>(out.frameHead)] = t.unscaledDeltaTime * 1000.0f;
    out.frameHead = (out.frameHead + 1) % DebugSnapshot::kFrameHistory;
    out.frameSamples = std::min(out.frameSamples + 1, DebugSnapshot::kFrameHistory);

    out.frame = t.frameCount;
    out.gameTime = t.gameTime;
    out.realTime = t.realTime;
    out.timeScale = t.timeScale;
    out.liveObjects = engine.liveObjectCount();
    out.runningRoutines = engine.routines().liveCount();
    if (const Scene* s = engine.activeScene()) out.scene.assign(s->name());
    else out.scene.clear();
    copyLatest(engine.trace().lines(), out.trace);
    copyLatest(engine.log().lines(), out.log);
}

}  // namespace rh
