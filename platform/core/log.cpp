/*
 * Keeps debug and trace lines in bounded memory and, for the log, appends them to an optional
 * file; either can echo to standard error. Both sinks push into a LineBuffer, whose positions
 * count lines ever written rather than vector indexes, so a mark survives trimming. Trace lines
 * are meant to be built first, by turning each argument into text and joining the texts into a
 * call.
 */
#include "platform/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/core/data_folder.h"

namespace rh {

void LineBuffer::push(std::string line) {
    lines_.push_back(std::move(line));
    // With a limit of 1000, the 2000th held line triggers a drop of the oldest 1000.
    if (lines_.size() < 2 * limit_) return;
    // Dropping half at a time keeps the cost per line constant.
    uint64_t drop = lines_.size() - limit_;
    // A hold at position 300 with nothing dropped yet cuts that drop to 300. Once dropped_ reaches
    // the hold, the buffer grows until release; the comparison keeps the unsigned subtraction from
    // wrapping.
    if (hold_ != kNoHold) drop = std::min(drop, hold_ > dropped_ ? hold_ - dropped_ : 0);
    if (drop == 0) return;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
}

std::vector<std::string> LineBuffer::since(uint64_t mark) const {
    // With 1000 lines dropped, mark 1200 starts at index 200; an already dropped mark starts at
    // the oldest held line.
    uint64_t from = mark > dropped_ ? mark - dropped_ : 0;
    if (from > lines_.size()) from = lines_.size();
    return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
}

void LineBuffer::clear() {
    // Cleared lines count as dropped, so position() never goes back and earlier marks stay
    // meaningful.
    dropped_ += lines_.size();
    lines_.clear();
}

Log::~Log() { closeFile(); }

void Log::write(std::string_view line) {
    std::lock_guard lock(mutex_);
    buffer_.push(std::string(line));
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        // Flushing each line hands it to the system, so it outlives a crash of the process.
        std::fflush(file_);
    }
    if (echo_) std::cerr << line << '\n';
}

bool Log::openFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
    // Private from creation, and tightened if an older run left it open to others: it may tell
    // what the player did.
    int fd = openPrivateFile(path, O_WRONLY | O_APPEND);
    if (fd < 0) return false;
    file_ = ::fdopen(fd, "a");
    // Only a successful fdopen takes over the descriptor, which fclose then closes.
    if (!file_) ::close(fd);
    return file_ != nullptr;
}

void Log::closeFile() {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool Log::contains(std::string_view line) const {
    const auto& lines = buffer_.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int Log::count(std::string_view line) const {
    const auto& lines = buffer_.lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void Trace::write(std::string line) {
    std::lock_guard lock(mutex_);
    // Echo comes first because the push moves the text away.
    if (echo_) std::cerr << "[trace] " << line << '\n';
    buffer_.push(std::move(line));
}

bool Trace::contains(std::string_view line) const {
    const auto& lines = buffer_.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int Trace::countPrefix(std::string_view prefix) const {
    const auto& lines = buffer_.lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        // A line shorter than the prefix never matches.
        return l.compare(0, prefix.size(), prefix) == 0;
    }));
}

namespace {
std::string quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('"');
    for (char c : s) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}
}  // namespace

// Without this overload a string literal would convert to bool and print as true.
TraceArg::TraceArg(const char* s) : text(quote(s)) {}
TraceArg::TraceArg(const std::string& s) : text(quote(s)) {}
TraceArg::TraceArg(std::string_view s) : text(quote(s)) {}
TraceArg::TraceArg(bool b) : text(b ? "true" : "false") {}
TraceArg::TraceArg(int v) : text(std::to_string(v)) {}
TraceArg::TraceArg(long v) : text(std::to_string(v)) {}
TraceArg::TraceArg(long long v) : text(std::to_string(v)) {}
TraceArg::TraceArg(unsigned v) : text(std::to_string(v)) {}
TraceArg::TraceArg(float v) : text(shortestDecimal(v)) {}
TraceArg::TraceArg(double v) : text(shortestDecimal(v)) {}

TraceArg TraceArg::word(std::string_view w) {
    TraceArg a;
    a.text = std::string(w);
    return a;
}

std::string formatTraceCall(std::string_view call, std::initializer_list<TraceArg> args) {
    std::string out(call);
    out.push_back('(');
    bool first = true;
    for (const auto& a : args) {
        if (!first) out.push_back(',');
        out += a.text;
        first = false;
    }
    out.push_back(')');
    return out;
}

}  // namespace rh
