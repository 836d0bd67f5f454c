#pragma once
// Time for the stand-in SDKs. Real SDKs call back from their own threads whenever they like; ours
// run their delayed work at the start of a later engine frame, on the main thread, counting real
// time, so a game frozen behind a dialog still sees its advertisement close.
#include <cstdint>
#include <functional>
#include <vector>

namespace rh {

class Engine;

class SdkScheduler {
public:
    explicit SdkScheduler(Engine& engine) : engine_(engine) {}

    double now() const;
    // Runs `work` at the start of the first frame, after this one, on which `delay` real seconds
    // have passed. A delay of 0 means the next frame.
    void after(double delay, std::function<void()> work);
    size_t pendingCount() const { return jobs_.size(); }

private:
    struct Job {
        double due;
        uint64_t order;
        std::function<void()> work;
    };
    void pump();

    Engine& engine_;
    std::vector<Job> jobs_;
    std::vector<Job> dueScratch_;
    uint64_t order_ = 0;
    bool pumpPosted_ = false;
};

}  // namespace rh
