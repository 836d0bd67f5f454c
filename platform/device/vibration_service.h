#pragma once
// One short vibration of the device; devices without a motor ignore it.
namespace rh {

class VibrationService {
public:
    virtual ~VibrationService() = default;
    virtual void vibrate() = 0;  // trace `device.vibrate()`
};

}  // namespace rh
