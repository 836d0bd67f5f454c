#pragma once
// Facts about the running application: its name and identifier as the stores know them, the
// runtime platform's name and the build's version.
#include <string>

namespace rh {

class AppInfoService {
public:
    virtual ~AppInfoService() = default;
    virtual std::string productName() const = 0;  // "Reef Hunt"
    virtual std::string identifier() const = 0;   // "com.reefhunt.game"
    virtual std::string platform() const = 0;     // "Linux" on the desktop, "Headless" in tests
    virtual std::string version() const = 0;      // "1.0"
};

}  // namespace rh
