#pragma once
// A desktop has no motor to buzz, so a vibration shows as a short shake of the view: a few
// millimetres and about half a degree, gone after kDuration real seconds. Real time, because the
// game vibrates as a level ends, the moment it freezes its own clock. Applied to the copy of the
// snapshot the window draws, never to the scene: the game's camera stays where the game put it.
#include "platform/core/math.h"
#include "platform/render/render_snapshot.h"

namespace rh::desktop {

struct ShakeOffset {
    Vec3 position;      // metres, in the camera's own axes
    Vec3 eulerDegrees;  // pitch, yaw, roll
};

class CameraShake {
public:
    static constexpr double kDuration = 0.3;
    static constexpr float kPositionAmplitude = 0.004f;
    static constexpr float kAngleAmplitude = 0.5f;

    // A vibration during a shake starts it over at full strength.
    void start(double realTime) { start_ = realTime; }
    bool active(double realTime) const { return realTime >= start_ && realTime < start_ + kDuration; }
    // Zero outside the shake; inside it, oscillations under an envelope that falls to nothing.
    ShakeOffset at(double realTime) const;

private:
    double start_ = -1e9;
};

// The main camera is the first view drawn straight to the screen (the world view; the weapon's
// own camera comes after it and rides along unshaken, as a gun held in the hands would). False
// when the snapshot has none.
bool shakeMainCamera(RenderSnapshot& snapshot, const ShakeOffset& offset);

}  // namespace rh::desktop
