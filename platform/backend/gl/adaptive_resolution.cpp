/*
 * Turns a stream of frame times into a render scale, with at most one decision per full window of
 * frames. frame() collects the times, then compares the window's median with the budget and asks
 * moveTo() for a step down or up. The run counters and the probe flag carry over between windows;
 * setRange() resets them when the range differs from the current one.
 */
#include "platform/backend/gl/adaptive_resolution.h"

#include <algorithm>
#include <cmath>

namespace rh::gl {

void AdaptiveResolution::setRange(const ScaleRange& range) {
    ScaleRange r = range;
    const auto finite = [](float v) { return std::isfinite(v) && v > 0 ? v : 1.0f; };
    r.ceiling = finite(r.ceiling);
    r.floor = std::min(finite(r.floor), r.ceiling);
    r.start = std::clamp(finite(r.start), r.floor, r.ceiling);
    // Compared after the repairs above, so passing the same range again keeps the window and
    // counters going.
    if (r == range_) return;
    range_ = r;
    scale_ = r.start;
    probeWait_ = tuning_.probeWindows;
    restart();
}

void AdaptiveResolution::restart() {
    count_ = 0;
    roomRun_ = calmRun_ = 0;
    probing_ = false;
}

bool AdaptiveResolution::moveTo(float scale) {
    scale = std::clamp(scale, range_.floor, range_.ceiling);
    // Steps land exactly on the range's ends, so a last step short of a whole one still counts.
    if (std::abs(scale - range_.floor) < 1e-4f) scale = range_.floor;
    if (std::abs(scale - range_.ceiling) < 1e-4f) scale = range_.ceiling;
    const bool moved = scale != scale_;
    scale_ = scale;
    return moved;
}

double AdaptiveResolution::windowMedian() {
    auto mid = times_.begin() + kWindow / 2;
    // This reorders times_, which is harmless: the window is complete and the next one overwrites
    // every slot.
    std::nth_element(times_.begin(), mid, times_.end());
    return *mid;
}

bool AdaptiveResolution::frame(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return false;
    times_[size_t(count_++)] = float(seconds);
    if (count_ < kWindow) return false;
    count_ = 0;
    const double median = windowMedian();
    const bool wasProbe = probing_;
    probing_ = false;
    // With the default tuning and a budget of 16.67 ms, a median above about 19.2 ms steps down
    // and one below 12.5 ms counts as room.
    if (median > tuning_.budget * tuning_.over) {
        roomRun_ = calmRun_ = 0;
        // A try up that did not fit: back down, and the next try waits longer.
        if (wasProbe) probeWait_ = std::min(probeWait_ * 2, tuning_.maxProbeWindows);
        return moveTo(scale_ - tuning_.step);
    }
    if (wasProbe) probeWait_ = tuning_.probeWindows;
    if (median < tuning_.budget * tuning_.room) {
        calmRun_ = 0;
        if (++roomRun_ < tuning_.roomWindows) return false;
        roomRun_ = 0;
        return moveTo(scale_ + tuning_.step);
    }
    roomRun_ = 0;
    if (scale_ >= range_.ceiling || ++calmRun_ < probeWait_) return false;
    calmRun_ = 0;
    probing_ = moveTo(scale_ + tuning_.step);
    return probing_;
}

}  // namespace rh::gl
