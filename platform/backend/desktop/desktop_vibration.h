#pragma once
// The desktop's vibration: the same trace line as every device, and a short shake of the view
// (camera_shake.h) that the window's render device applies while it lasts.
#include "platform/backend/desktop/camera_shake.h"
#include "platform/device/vibration_service.h"

namespace rh {
class Engine;
}

namespace rh::desktop {

class DesktopVibration : public VibrationService {
public:
    explicit DesktopVibration(Engine& engine) : engine_(engine) {}
    void vibrate() override;
    const CameraShake& shake() const { return shake_; }

private:
    Engine& engine_;
    CameraShake shake_;
};

}  // namespace rh::desktop
