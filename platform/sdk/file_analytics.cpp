#include "platform/sdk/file_analytics.h"

#include <fstream>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/sdk/json_text.h"
#include "platform/sdk/sdk_settings.h"

namespace rh {

FileAnalytics::FileAnalytics(Trace& trace, const SdkSettings& settings, std::string dataDir)
    : trace_(trace), settings_(settings), dataDir_(std::move(dataDir)) {}

std::string FileAnalytics::filePath() const {
    return dataDir_.empty() ? std::string() : dataDir_ + "/" + kFileName;
}

void FileAnalytics::logEvent(const std::string& name) {
    trace_.write(formatTraceCall("analytics.logEvent", {name}));
    append("{\"event\":" + jsonQuote(name) + "}");
}

void FileAnalytics::logEvent(const std::string& name, const std::string& parameter, int32_t value) {
    trace_.write(formatTraceCall("analytics.logEvent", {name, parameter, static_cast<int>(value)}));
    append("{\"event\":" + jsonQuote(name) + ",\"params\":{" + jsonQuote(parameter) + ":" +
           std::to_string(value) + "}}");
}

void FileAnalytics::logEvent(const std::string& name, const std::string& parameter,
                             const std::string& value) {
    trace_.write(formatTraceCall("analytics.logEvent", {name, parameter, value}));
    append("{\"event\":" + jsonQuote(name) + ",\"params\":{" + jsonQuote(parameter) + ":" +
           jsonQuote(value) + "}}");
}

void FileAnalytics::append(const std::string& jsonLine) {
    if (settings_.analyticsFail) throw std::runtime_error("analytics service unavailable");
    if (dataDir_.empty()) return;
    std::ofstream out(filePath(), std::ios::app);
    if (!out) throw std::runtime_error("cannot write " + filePath());
    out << jsonLine << '\n';
}

}  // namespace rh
