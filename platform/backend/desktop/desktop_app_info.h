#pragma once
// What the desktop build says about itself: the game's store name and identifier, and "Linux" as
// the platform (the headless answer, "Headless", belongs to tests and scripted runs).
#include "platform/device/app_info_service.h"

namespace rh::desktop {

class DesktopAppInfo : public AppInfoService {
public:
    std::string productName() const override { return "Reef Hunt"; }
    std::string identifier() const override { return "com.reefhunt.game"; }
    std::string platform() const override { return "Linux"; }
    std::string version() const override { return "1.0"; }
};

}  // namespace rh::desktop
