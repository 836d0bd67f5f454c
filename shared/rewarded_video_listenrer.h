#pragma once
// Told when a rewarded video has been watched to the end. The ad utility holds a non-owning
// pointer to one listener at a time; the listener is a component its scene owns.
class RewardedVideoListenrer {
public:
    virtual ~RewardedVideoListenrer() = default;
    virtual void RewardedVideoComplete() = 0;
};
