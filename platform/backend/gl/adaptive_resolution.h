#pragma once
// Adaptive resolution: the 3D view's render scale follows the frame time. Fed one frame time a
// frame, it looks at the median of each window of frames (a loading hitch or a single slow frame
// moves nothing): a window over budget steps the scale down, windows with clear room step it
// back up. Under vertical sync a frame never shows room (it waits for the display), so after a
// long calm stretch below the top it tries one step up; if that goes over budget it steps back
// and waits twice as long before the next try. The interface is not its business: only the
// scale of the 3D views moves, between the range's floor and ceiling.
//
// Plain arithmetic on the times it is given, so tests feed it frame times as data. A platform
// feeds it only from its real-time loop; scripted runs and the test clock never do, so their
// pictures stay the same whatever the machine's load.
#include <array>

namespace rh::gl {

// The stored key that turns adaptive resolution off (0) or on (anything else; on when absent).
inline constexpr const char* kAdaptiveResolutionKey = "adaptiveResolution";

struct ScaleRange {
    float floor = 1;    // the lowest the scale steps down to
    float start = 1;    // where it starts (and stays while adaptive resolution is off)
    float ceiling = 1;  // the highest it steps back up to
    bool operator==(const ScaleRange&) const = default;
};

class AdaptiveResolution {
public:
    struct Tuning {
        double budget = 1.0 / 60.0;  // seconds a frame may take
        double over = 1.15;          // a window's median above budget * over is over budget
        double room = 0.75;          // below budget * room there is room for more pixels
        int roomWindows = 2;         // windows with room in a row before a step up
        int probeWindows = 10;       // calm windows in a row before trying a step up
        int maxProbeWindows = 80;    // the longest wait between two tries
        float step = 0.1f;           // scale change per step
    };
    static constexpr int kWindow = 30;  // frames per window

    AdaptiveResolution() : AdaptiveResolution(Tuning{}) {}
    explicit AdaptiveResolution(const Tuning& tuning) : tuning_(tuning), probeWait_(tuning.probeWindows) {}

    // A new range (the quality preset or the view's size changed) starts again at its start;
    // the same range again changes nothing. Until the first one the range is 1 to 1.
    void setRange(const ScaleRange& range);
    const ScaleRange& range() const { return range_; }

    // Seconds a frame may take (a vertical sync of every second display frame allows two).
    void setBudget(double seconds) {
        if (seconds > 0) tuning_.budget = seconds;
    }

    // One frame's time in seconds. True when the scale changed with it.
    bool frame(double seconds);
    float scale() const { return scale_; }

private:
    void restart();
    bool moveTo(float scale);
    double windowMedian();

    Tuning tuning_;
    ScaleRange range_;
    float scale_ = 1;
    std::array<float, kWindow> times_{};
    int count_ = 0;
    int roomRun_ = 0, calmRun_ = 0;
    int probeWait_ = 0;      // calm windows before the next try (doubles after a failed one)
    bool probing_ = false;   // the last step was a try up: the next window judges it
};

}  // namespace rh::gl
