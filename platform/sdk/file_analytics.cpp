/*
 * Traces each event, then appends it to the data folder's file as one JSON line. The logEvent
 * overloads differ only in the trace arguments and the params object they build. All of them end
 * in append, which opens, writes and closes the file for each event and reports failure by
 * throwing.
 */
#include "platform/sdk/file_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/sdk/json_text.h"
#include "platform/sdk/sdk_settings.h"

namespace rh {

FileAnalytics::FileAnalytics(Trace& trace, const SdkSettings& settings, std::string dataDir)
    : trace_(trace), settings_(settings), dataDir_(std::move(dataDir)) {}

std::string FileAnalytics::filePath() const {
    return dataDir_.empty() ? std::string() : dataDir_ + "/" + kFileName;
}

// The trace line is written first, so it is there even when append throws.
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
    // Tested ahead of the folder check, so the setting also takes effect when there is no file to
    // write.
    if (settings_.analyticsFail) throw std::runtime_error("analytics service unavailable");
    if (dataDir_.empty()) return;
    // Private from creation whatever the umask, and never written through a link.
    int fd = openPrivateFile(filePath(), O_WRONLY | O_APPEND);
    if (fd < 0) throw std::runtime_error("cannot write " + filePath());
    const std::string line = jsonLine + '\n';
    // Line and newline go out in one write, and a short write counts as failure. The result is
    // kept so that fd is closed before the throw.
    const bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!ok) throw std::runtime_error("cannot write " + filePath());
}

}  // namespace rh
