/*
 * Computes a decaying shake from real time and applies a given offset to the first camera in a
 * snapshot that targets the screen. Nothing accumulates, as at() depends only on the start time
 * and the time asked for.
 */
#include "platform/backend/desktop/camera_shake.h"

#include <cmath>

namespace rh::desktop {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Unrelated rates per axis so the motion reads as a jolt rather than a wobble along one line.
float wave(double t, double hz, double phase) { return static_cast<float>(std::sin(kTwoPi * hz * t + phase)); }
}  // namespace

ShakeOffset CameraShake::at(double realTime) const {
    if (!active(realTime)) return {};
    const double t = realTime - start_;
    // Halfway, at 0.15 s, left is 0.5 and the envelope 0.25, so positions swing within 1 mm and
    // angles within 0.125 degrees.
    const double left = 1.0 - t / kDuration;
    const float envelope = static_cast<float>(left * left);
    const float p = kPositionAmplitude * envelope, a = kAngleAmplitude * envelope;
    ShakeOffset o;
    o.position = {p * wave(t, 23, 0), p * wave(t, 29, 1.3), p * 0.5f * wave(t, 17, 2.1)};
    o.eulerDegrees = {a * wave(t, 19, 0.4), a * wave(t, 25, 2.6), a * 0.6f * wave(t, 13, 1.1)};
    return o;
}

bool shakeMainCamera(RenderSnapshot& snapshot, const ShakeOffset& offset) {
    for (CameraView& cam : snapshot.cameras) {
        if (cam.target != 0) continue;
        // Done before the rotation changes, so the offset follows the unshaken camera's axes.
        cam.pose.position = cam.pose.position + cam.pose.rotation * offset.position;
        cam.pose.rotation = normalized(cam.pose.rotation * fromEuler(offset.eulerDegrees));
        return true;
    }
    return false;
}

}  // namespace rh::desktop
