#pragma once
// A test screen whose buttons fire each advertisement and analytics call by hand, to try the
// SDKs on a device without playing. A rewarded video started here reports back here.
#include "platform/core/engine.h"
#include "shared/rewarded_video_listenrer.h"

class Demo : public rh::Behaviour<Demo>, public RewardedVideoListenrer {
public:
    void showInter();
    void showRewarded();
    void showBanner();
    void showLargeBanner();
    void RewardedVideoComplete() override;
    void getRemoteValues();

    static void bind(rh::Binder<Demo>& b);
};
