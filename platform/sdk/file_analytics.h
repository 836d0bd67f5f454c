#pragma once
// Our analytics SDK: appends each event as one JSON line to analytics.jsonl in the data folder
// ({"event":"level_started_1"} or {"event":"...","params":{"coins":50}}). With no data folder the
// events are only traced. The `analytics.fail` setting makes every call throw after its trace
// line, to test that the game contains it.
#include <string>

#include "platform/sdk/analytics.h"

namespace rh {

class Trace;
struct SdkSettings;

class FileAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    FileAnalytics(Trace& trace, const SdkSettings& settings, std::string dataDir);

    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const std::string& parameter, int32_t value) override;
    void logEvent(const std::string& name, const std::string& parameter,
                  const std::string& value) override;

    std::string filePath() const;

private:
    void append(const std::string& jsonLine);

    Trace& trace_;
    const SdkSettings& settings_;
    std::string dataDir_;
};

}  // namespace rh
