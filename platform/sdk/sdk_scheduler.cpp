/*
 * Runs delayed work through the engine's posted UI events, with no thread of its own. Jobs wait in
 * one list, and a pump takes out those that are due, runs them by due time and then by call order,
 * and posts itself again while others wait.
 */
#include "platform/sdk/sdk_scheduler.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace rh {

double SdkScheduler::now() const { return engine_.realTime(); }

void SdkScheduler::after(double delay, std::function<void()> work) {
    jobs_.push_back({now() + std::max(0.0, delay), order_++, std::move(work)});
    if (!pumpPosted_) {
        pumpPosted_ = true;
        engine_.postUiEvent([this] { pump(); });
    }
}

void SdkScheduler::pump() {
    // Cleared before any work runs, so a job that calls after() posts the next pump itself and the
    // check at the end does not post a second.
    pumpPosted_ = false;
    const double t = now();
    dueScratch_.clear();
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->due <= t + 1e-9) {
            dueScratch_.push_back(std::move(*it));
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(dueScratch_.begin(), dueScratch_.end(), [](const Job& a, const Job& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Work may schedule more work; that waits for a later frame.
    std::vector<Job> due;
    due.swap(dueScratch_);
    for (Job& j : due) j.work();
    due.clear();
    if (dueScratch_.empty()) dueScratch_.swap(due);
    if (!jobs_.empty() && !pumpPosted_) {
        pumpPosted_ = true;
        engine_.postUiEvent([this] { pump(); });
    }
}

}  // namespace rh
