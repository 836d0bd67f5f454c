#pragma once
// Debug log: plain text lines, no levels. Sinks: a file, standard error, and an in-memory list
// that tests and scenarios read.
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/number_text.h"

namespace rh {

// The in-memory side of the log and the trace. A game left running would otherwise keep every
// line it ever wrote, so the oldest lines are dropped past a limit; positions count every line
// ever written, and a hold keeps all lines from one position on (a scenario's mark) however many
// come after it.
class LineBuffer {
public:
    static constexpr size_t kDefaultLimit = 1000;

    void push(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    // How many lines were ever written: a mark for since().
    uint64_t position() const { return dropped_ + lines_.size(); }
    // The lines written at or after `mark` that are still held.
    std::vector<std::string> since(uint64_t mark) const;
    void clear();
    // Lines from `mark` on are kept until the hold is released.
    void holdFrom(uint64_t mark) { hold_ = mark; }
    void releaseHold() { hold_ = kNoHold; }
    // At least this many of the latest lines stay; memory is bounded by about twice as many.
    void setLimit(size_t lines) { limit_ = lines < 1 ? 1 : lines; }

private:
    static constexpr uint64_t kNoHold = ~uint64_t{0};
    std::vector<std::string> lines_;
    uint64_t dropped_ = 0;
    uint64_t hold_ = kNoHold;
    size_t limit_ = kDefaultLimit;
};

class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(std::string_view line);

    // Opens (appends to) a log file, private to the player whatever the umask; a symbolic link
    // in its place is not followed. Returns false when it cannot be opened.
    bool openFile(const std::string& path);
    void closeFile();
    void setEcho(bool toStderr) { echo_ = toStderr; }

    const std::vector<std::string>& lines() const { return buffer_.lines(); }
    void clear() { buffer_.clear(); }
    bool contains(std::string_view line) const;
    int count(std::string_view line) const;
    LineBuffer& memory() { return buffer_; }
    const LineBuffer& memory() const { return buffer_; }

private:
    std::mutex mutex_;
    LineBuffer buffer_;
    std::FILE* file_ = nullptr;
    bool echo_ = false;
};

// Remembers which of up to 32 problems its owner has already reported, so each is logged once
// however often the step that meets it runs.
class LogOnce {
public:
    // True the first time a problem is seen; the caller then builds and writes its line, so a step
    // that meets the problem again costs no string.
    bool first(uint32_t problem) {
        if (reported_ & problem) return false;
        reported_ |= problem;
        return true;
    }

private:
    uint32_t reported_ = 0;
};

// Platform trace: one line per call that leaves the game for the device or an SDK,
// in the form area.call(arg,arg).
class Trace {
public:
    void write(std::string line);
    const std::vector<std::string>& lines() const { return buffer_.lines(); }
    void clear() { buffer_.clear(); }
    bool contains(std::string_view line) const;
    int countPrefix(std::string_view prefix) const;
    void setEcho(bool toStderr) { echo_ = toStderr; }
    LineBuffer& memory() { return buffer_; }
    const LineBuffer& memory() const { return buffer_; }

private:
    std::mutex mutex_;
    LineBuffer buffer_;
    bool echo_ = false;
};

// Formats trace arguments: strings in double quotes (with \" and \\ escaped), booleans as
// true/false, numbers in their shortest decimal form.
struct TraceArg {
    std::string text;
    TraceArg(const char* s);
    TraceArg(const std::string& s);
    TraceArg(std::string_view s);
    TraceArg(bool b);
    TraceArg(int v);
    TraceArg(long v);
    TraceArg(long long v);
    TraceArg(unsigned v);
    TraceArg(float v);
    TraceArg(double v);
    // A bare word, written without quotes (`top`, `activity`).
    static TraceArg word(std::string_view w);

private:
    TraceArg() = default;
};

std::string formatTraceCall(std::string_view call, std::initializer_list<TraceArg> args);

}  // namespace rh
