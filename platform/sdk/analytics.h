#pragma once
// The analytics SDK: events by name with no parameter, one integer or one text parameter. Found
// on the engine as `engine.service<rh::Analytics>()`. Every call writes its trace line,
// `analytics.logEvent("level_started_1")`, `analytics.logEvent("spend_virtual_currency","coins",50)`,
// and any call may throw; callers contain that themselves.
#include <cstdint>
#include <string>

namespace rh {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name, const std::string& parameter, int32_t value) = 0;
    virtual void logEvent(const std::string& name, const std::string& parameter,
                          const std::string& value) = 0;
};

}  // namespace rh
