#pragma once
// The browser's back navigation as the device back key. Each press becomes Escape held for one
// frame; presses that come faster than frames are spaced out with a frame of release between
// them, so every one reads as a fresh key-down. A burst beyond a few presses is dropped: the
// player tapping back repeatedly on a stalled page means "back", not a queue of toggles.
#include "platform/core/input.h"

namespace rh::web {

class BackButton {
public:
    static constexpr int kMaxQueued = 3;

    void press() {
        if (queued_ < kMaxQueued) ++queued_;
    }
    // After the platform has written its keys for this frame.
    void apply(RawInputState& raw) {
        if (queued_ > 0 && !heldLastFrame_) {
            raw.setKey(Key::Escape, true);
            --queued_;
            heldLastFrame_ = true;
        } else {
            heldLastFrame_ = false;
        }
    }
    int queued() const { return queued_; }

private:
    int queued_ = 0;
    bool heldLastFrame_ = false;
};

}  // namespace rh::web
